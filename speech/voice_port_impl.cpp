/*
 * Gives the monitor its voice output in two ways. Continuous monitoring launches a companion and
 * feeds it values through the channel, while SpeakDigits plays the files through the view's player
 * and needs no channel. A monitoring run goes from PrepareVoiceStart through BeginMonitoring and
 * AppendValue to EndMonitoring, with CompanionFailed telling whether the companion was lost.
 * launched_ matters only until the companion has attached.
 */
#include "speech/voice_port_impl.h"

#include "speech/companion_control.h"

namespace zanto::speech {

VoicePortImpl::VoicePortImpl(MonitorChannel* channel, const WavInventory& inventory, monitor::UserPrompt& prompt,
                             std::string programDir, ViewVoicePlayer& viewPlayer)
    : channel_(channel), inventory_(inventory), prompt_(prompt), programDir_(std::move(programDir)),
      viewPlayer_(viewPlayer) {}

// From here on voice starts are refused and appended values are dropped without a message.
void VoicePortImpl::DropChannel() {
    channel_ = nullptr;
    launched_.reset();
}

bool VoicePortImpl::PrepareVoiceStart(bool visible) {
    if (!WavReady()) {
        prompt_.Ask(QStringLiteral("Wav ファイルがそろっていません。\n音声出力でのモニタできません。"),
                    QStringLiteral("Wavファイル存在チェックメニューでチェックください"));
        return false;
    }
    // Without the channel a companion would have nothing to read.
    if (!channel_) {
        prompt_.Ask(QStringLiteral("共有メモリにアクセスできません。\n音声出力でのモニタできません。"),
                    QStringLiteral("他の出力を選択してください"));
        return false;
    }
    CompanionMessage failure;
    // Nothing from an earlier launch may remain if this one fails.
    launched_.reset();
    if (!LaunchCompanion(channel_, visible, programDir_, &failure, &launched_)) {
        prompt_.Ask(QString::fromStdString(failure.text), QString::fromStdString(failure.caption));
        return false;
    }
    return true;
}

bool VoicePortImpl::CompanionFailed(QString& errorText) {
    // A nonzero CallWnd means the companion has attached, so its later end no longer counts as a
    // failed start.
    if (launched_ && channel_ && channel_->CallWnd() != 0) {
        launched_.reset();
    }
    // Ended before it attached: nobody would ever read the ring.
    if (launched_ && launched_->load()) {
        launched_.reset();
        errorText = QString::fromUtf8(kCompanionStartFailed);
        return true;
    }
    std::string errMsg;
    // The qualifier is needed because this method's own name hides the free function.
    if (!speech::CompanionFailed(channel_, &errMsg)) {
        return false;
    }
    errorText = QString::fromStdString(errMsg);
    return true;
}

void VoicePortImpl::BeginMonitoring() {
    if (channel_) {
        channel_->BeginMonitoring();
    }
}

void VoicePortImpl::AppendValue(std::int32_t value) {
    if (channel_) {
        // The number goes in before the wake-up, so that the woken companion finds it.
        channel_->AppendNumber(value);
        WakeCompanion(channel_);
    }
}

void VoicePortImpl::EndMonitoring() {
    launched_.reset();
    EndCompanionMonitoring(channel_);
}

bool VoicePortImpl::WavReady() {
    return inventory_.wavReady == 1;
}

void VoicePortImpl::SpeakDigits(std::span<const std::int32_t> digits, bool unreadable, std::int32_t value) {
    viewPlayer_.SpeakDigits(digits, unreadable, value, inventory_);
}

} // namespace zanto::speech
