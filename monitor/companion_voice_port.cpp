/*
 * Connects the monitor cycle's voice calls to a separately launched companion program, fed through
 * a shared channel. PrepareVoiceStart launches it, BeginMonitoring and AppendValue work on the
 * channel, CompanionFailed is asked for trouble, and EndMonitoring closes the run. `launched_`
 * carries the watch over a companion that has started but not yet attached. SpeakDigits goes
 * another way, straight to the program's own player.
 */
#include "monitor/companion_voice_port.h"

#include "speech/companion_control.h"

namespace zanto::monitor {

CompanionVoicePort::CompanionVoicePort(speech::MonitorChannel* channel, const speech::WavInventory& inventory,
                                       UserPrompt& prompt, std::string programDir, speech::ViewVoicePlayer& viewPlayer)
    : channel_(channel), inventory_(inventory), prompt_(prompt), programDir_(std::move(programDir)),
      viewPlayer_(viewPlayer) {}

void CompanionVoicePort::DropChannel() {
    channel_ = nullptr;
    launched_.reset();
}

bool CompanionVoicePort::PrepareVoiceStart(bool visible) {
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
    speech::CompanionMessage failure;
    // Forgets the previous companion's flag, so that its end cannot be taken for a failure of this
    // launch.
    launched_.reset();
    if (!speech::LaunchCompanion(channel_, visible, programDir_, &failure, &launched_)) {
        prompt_.Ask(QString::fromStdString(failure.text), QString::fromStdString(failure.caption));
        return false;
    }
    return true;
}

bool CompanionVoicePort::CompanionFailed(QString& errorText) {
    // A nonzero CallWnd means the companion has attached. Dropping the flag first keeps its later
    // end from being reported as a failed start.
    if (launched_ && channel_ && channel_->CallWnd() != 0) {
        launched_.reset();
    }
    // Ended before it attached: nobody would ever read the ring.
    if (launched_ && launched_->load()) {
        // Cleared so that the same failed start is reported once.
        launched_.reset();
        errorText = QString::fromUtf8(speech::kCompanionStartFailed);
        return true;
    }
    std::string errMsg;
    if (!speech::CompanionFailed(channel_, &errMsg)) {
        return false;
    }
    errorText = QString::fromStdString(errMsg);
    return true;
}

void CompanionVoicePort::BeginMonitoring() {
    if (channel_) {
        channel_->BeginMonitoring();
    }
}

void CompanionVoicePort::AppendValue(std::int32_t value) {
    if (channel_) {
        // Appended before the wake-up, so the number is already there when the companion looks.
        channel_->AppendNumber(value);
        speech::WakeCompanion(channel_);
    }
}

void CompanionVoicePort::EndMonitoring() {
    launched_.reset();
    speech::EndCompanionMonitoring(channel_);
}

bool CompanionVoicePort::WavReady() {
    return inventory_.wavReady == 1;
}

void CompanionVoicePort::SpeakDigits(std::span<const std::int32_t> digits, bool unreadable, std::int32_t value) {
    viewPlayer_.SpeakDigits(digits, unreadable, value, inventory_);
}

} // namespace zanto::monitor
