// ZantoCall's voice-file playback: plays the files of a number one after another while the
// event loop runs, bounds every file by a guard timer, pauses after the number and reports
// playback errors into the speech channel.
#pragma once

#include "platform/wav_player.h"
#include "speech/speech_channel.h"

#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

namespace zanto::speech {

// Playback states of the waiting loop.
inline constexpr int kPlayIdle = 0;
inline constexpr int kPlayFailed = -1;
inline constexpr int kPlayPlaying = 2;

class CompanionVoicePlayer {
public:
    static constexpr int kGuardTimerId = 134;
    static constexpr int kGuardMs = 5000;
    static constexpr int kPauseTimerId = 135;
    static constexpr int kPauseMs = 500;

    // `channel` may be null (no channel attached): nothing is then reported.
    CompanionVoicePlayer(platform::WavPlayer& player, CompanionChannel* channel);
    ~CompanionVoicePlayer();
    CompanionVoicePlayer(const CompanionVoicePlayer&) = delete;
    CompanionVoicePlayer& operator=(const CompanionVoicePlayer&) = delete;

    // Reads a number aloud from the channel's WAV directory and then pauses; the speak
    // function of the poll. False when a playback was aborted or the program is ending.
    bool SpeakNumber(std::int32_t number);
    // Plays one voice file to its end, or until the guard expires. A file that cannot be
    // opened is reported and counts as played.
    bool PlayVoiceFile(const std::string& name);
    // The pause after a number. False when the program is ending.
    bool Pause();

    // Called when a playback ended abnormally, so that the window is repainted.
    void SetRepaintHandler(std::function<void()> handler) { repaint_ = std::move(handler); }

    bool DeviceOpen() const { return deviceOpen_; }
    int PlayState() const { return playState_; }

private:
    void OnPlaybackEnd(platform::PlaybackEnd end, int deviceId);
    void CloseDevice();
    void Report(const std::string& text);

    platform::WavPlayer& player_;
    CompanionChannel* channel_;
    QTimer guardTimer_;
    QTimer pauseTimer_;
    std::function<void()> repaint_;
    bool deviceOpen_ = false;
    int playState_ = kPlayIdle;
    bool guardWaiting_ = false;
    bool pauseWaiting_ = false;
};

} // namespace zanto::speech
