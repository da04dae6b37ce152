/*
 * Speaks a number by playing voice files one after another, each call blocking its caller while
 * events are still pumped. PlayVoiceFile opens the device, starts playback and waits;
 * OnPlaybackEnd and the guard timer, both run from event handling, change the state that ends the
 * wait. Errors go to the channel, if there is one.
 */
#include "speech/companion_voice_player.h"

#include "platform/pump.h"
#include "speech/voice_compose.h"
#include "speech/voice_files.h"

#include <cstdio>

namespace zanto::speech {

using platform::PlaybackEnd;
using platform::PumpMode;
using platform::PumpPending;

CompanionVoicePlayer::CompanionVoicePlayer(platform::WavPlayer& player, CompanionChannel* channel)
    : player_(player), channel_(channel) {
    // A coarse timer may fire up to 5 % early and cut the guard short.
    guardTimer_.setSingleShot(true);
    guardTimer_.setTimerType(Qt::PreciseTimer);
    guardTimer_.setInterval(kGuardMs);
    QObject::connect(&guardTimer_, &QTimer::timeout, [this] { guardWaiting_ = false; });
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    pauseTimer_.setInterval(kPauseMs);
    QObject::connect(&pauseTimer_, &QTimer::timeout, [this] { pauseWaiting_ = false; });
    player_.SetEndHandler([this](PlaybackEnd end, int deviceId) { OnPlaybackEnd(end, deviceId); });
}

CompanionVoicePlayer::~CompanionVoicePlayer() {
    // The handler captures `this`, so it is removed before the device is closed and the object
    // goes away.
    player_.SetEndHandler(nullptr);
    if (deviceOpen_) {
        player_.Close(nullptr);
    }
}

bool CompanionVoicePlayer::SpeakNumber(std::int32_t number) {
    // Without a channel every file counts as absent.
    const auto isPresent = [this](std::int32_t n) { return channel_ && channel_->WavExists(n); };
    const auto play = [this](const std::string& name) { return PlayVoiceFile(name); };
    return ComposeNumber(number, isPresent, play) && Pause();
}

bool CompanionVoicePlayer::PlayVoiceFile(const std::string& name) {
    if (deviceOpen_) {
        CloseDevice();
    }
    const std::string path = ResolveVoiceFile(channel_ ? channel_->WavDir() : std::string(), name);
    std::string error;
    if (!player_.Open(path, &error)) {
        Report("OpenWaveDF()\n" + error);
        // A file that cannot be opened is reported but still counts as played.
        return true;
    }
    // Both are set before Play: OnPlaybackEnd ignores notices while `deviceOpen_` is false, and
    // setting the state later could overwrite its result.
    deviceOpen_ = true;
    playState_ = kPlayPlaying;
    // A start that fails is not reported: the guard ends the wait.
    player_.Play(nullptr);
    // Restarts a timer still running from the previous file, so the old timeout cannot end this
    // wait.
    guardTimer_.start();
    guardWaiting_ = true;
    for (;;) {
        // On false the wait is given up with the device still open; the next PlayVoiceFile or the
        // destructor closes it.
        if (!PumpPending(PumpMode::WaitForMore)) {
            playState_ = kPlayIdle;
            guardWaiting_ = false;
            return false;
        }
        if (playState_ == kPlayIdle || playState_ == kPlayFailed) {
            guardWaiting_ = false;
            break;
        }
        // The guard running out is no failure: the device is closed below and the result is true.
        if (!guardWaiting_) {
            break;
        }
    }
    // After a failed end OnPlaybackEnd has already closed the device, so it is not closed twice.
    if (deviceOpen_) {
        CloseDevice();
    }
    if (playState_ == kPlayFailed) {
        playState_ = kPlayIdle;
        return false;
    }
    playState_ = kPlayIdle;
    return true;
}

bool CompanionVoicePlayer::Pause() {
    pauseTimer_.start();
    pauseWaiting_ = true;
    while (pauseWaiting_) {
        if (!PumpPending(PumpMode::WaitForMore)) {
            pauseWaiting_ = false;
            return false;
        }
    }
    return true;
}

void CompanionVoicePlayer::OnPlaybackEnd(PlaybackEnd end, int deviceId) {
    // The end of a file whose device was already closed (after the guard) is stale.
    if (!deviceOpen_ || deviceId != player_.DeviceId()) {
        return;
    }
    // The device stays open here; the waiting PlayVoiceFile sees the idle state and closes it.
    if (end == PlaybackEnd::Successful) {
        playState_ = kPlayIdle;
        return;
    }
    if (end == PlaybackEnd::Aborted) {
        char detail[129];
        std::snprintf(detail, sizeof detail, "Midi Abort : %d %d\n", static_cast<int>(end), deviceId);
        Report(std::string("OnMidiNotify-MCI_NOTIFY_ABORTED\n") + detail);
    }
    CloseDevice();
    playState_ = kPlayFailed;
    if (repaint_) {
        repaint_();
    }
}

void CompanionVoicePlayer::CloseDevice() {
    std::string error;
    if (!player_.Close(&error)) {
        Report("CloseWaveDF()\n" + error);
    }
    // Cleared even when Close fails, so the failure is reported once and the close is not
    // repeated.
    deviceOpen_ = false;
}

void CompanionVoicePlayer::Report(const std::string& text) {
    if (channel_) {
        channel_->ReportError(text);
    }
}

} // namespace zanto::speech
