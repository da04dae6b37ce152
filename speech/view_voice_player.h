// Zanto's own voice-file playback for the monitor test and the data-file search: plays
// each file to its end while the event loop runs and tells the user about failures.
#pragma once

#include "platform/wav_player.h"
#include "prompt/user_prompt.h"
#include "speech/speech_channel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zanto::speech {

class ViewVoicePlayer {
public:
    using WavDirFn = std::function<std::string()>;
    using SetWindowTextFn = std::function<void(const QString& text)>;

    // `wavDir` gives the WAV directory setting at the time of each file; `setWindowText`
    // changes the view's window text when a file cannot be opened.
    ViewVoicePlayer(platform::WavPlayer& player, UserPrompt& prompt, WavDirFn wavDir, SetWindowTextFn setWindowText);
    ~ViewVoicePlayer();
    ViewVoicePlayer(const ViewVoicePlayer&) = delete;
    ViewVoicePlayer& operator=(const ViewVoicePlayer&) = delete;

    // Plays one voice file to its end; false only when the program is ending. A file that
    // cannot be opened or started is shown to the user and counts as played.
    bool PlayVoiceFile(const std::string& name);
    // Reads a recognised number aloud with the inventory of the last scan.
    void SpeakDigits(std::span<const std::int32_t> digits, bool hasUnreadable, std::int32_t value,
                     const WavInventory& inventory);

    bool DeviceOpen() const { return deviceOpen_; }

private:
    void CloseDevice();
    void Tell(const std::string& text);

    platform::WavPlayer& player_;
    UserPrompt& prompt_;
    WavDirFn wavDir_;
    SetWindowTextFn setWindowText_;
    bool deviceOpen_ = false;
    bool playing_ = false;
};

} // namespace zanto::speech
