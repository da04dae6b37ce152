/*
 * Plays one voice file at a time and holds the caller until it has ended. PlayVoiceFile opens the
 * device, starts it and handles events until the end handler clears playing_, then closes it;
 * deviceOpen_ records whether a close is still owed. SpeakDigits leaves the choice of files to the
 * composing rules, which hand each name back to PlayVoiceFile.
 */
#include "speech/view_voice_player.h"

#include "platform/pump.h"
#include "speech/voice_compose.h"
#include "speech/voice_files.h"

namespace zanto::speech {

using platform::PlaybackEnd;
using platform::PumpMode;
using platform::PumpPending;

ViewVoicePlayer::ViewVoicePlayer(platform::WavPlayer& player, UserPrompt& prompt, WavDirFn wavDir,
                                 SetWindowTextFn setWindowText)
    : player_(player), prompt_(prompt), wavDir_(std::move(wavDir)), setWindowText_(std::move(setWindowText)) {
    player_.SetEndHandler([this](PlaybackEnd, int deviceId) {
        // The id check keeps an end event of another device from cutting the current wait short.
        if (deviceOpen_ && deviceId == player_.DeviceId()) {
            playing_ = false;
        }
    });
}

ViewVoicePlayer::~ViewVoicePlayer() {
    // The handler captures this, so it must be removed before the object is gone.
    player_.SetEndHandler(nullptr);
    if (deviceOpen_) {
        player_.Close(nullptr);
    }
}

bool ViewVoicePlayer::PlayVoiceFile(const std::string& name) {
    if (deviceOpen_) {
        CloseDevice();
    }
    std::string error;
    if (!player_.Open(ResolveVoiceFile(wavDir_ ? wavDir_() : std::string(), name), &error)) {
        Tell(error);
        if (setWindowText_) {
            setWindowText_(QStringLiteral("Wave DF エラー"));
        }
        return true;
    }
    deviceOpen_ = true;
    if (!player_.Play(&error)) {
        // No end event follows a start that failed: waiting for one would never end.
        Tell(error);
        CloseDevice();
        return true;
    }
    playing_ = true;
    while (playing_) {
        // When the program is ending the device stays open here; the destructor or the next call
        // closes it.
        if (!PumpPending(PumpMode::WaitForMore)) {
            playing_ = false;
            return false;
        }
    }
    // An event handled during the wait may have played another file through this object, which has
    // then closed this device already.
    if (deviceOpen_) {
        CloseDevice();
    }
    return true;
}

void ViewVoicePlayer::SpeakDigits(std::span<const std::int32_t> digits, bool hasUnreadable, std::int32_t value,
                                  const WavInventory& inventory) {
    const auto isPresent = [&inventory](std::int32_t n) {
        return n >= 0 && n < kWavNumbers && inventory.wavExist[static_cast<std::size_t>(n)] == 1;
    };
    speech::SpeakDigits(digits, hasUnreadable, value, isPresent,
                        [this](const std::string& name) { return PlayVoiceFile(name); });
}

void ViewVoicePlayer::CloseDevice() {
    std::string error;
    if (!player_.Close(&error)) {
        Tell(error);
    }
    // Cleared even when closing failed, so that no later call closes the same device again.
    deviceOpen_ = false;
}

void ViewVoicePlayer::Tell(const std::string& text) {
    prompt_.Ask(QString::fromStdString(text), QString());
}

} // namespace zanto::speech
