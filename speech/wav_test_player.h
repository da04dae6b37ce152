// The WAV test dialog's playback: starts a file and returns; the file plays on while the
// dialog stays responsive, until the next file or the dialog's end stops it.
#pragma once

#include "platform/wav_player.h"
#include "prompt/user_prompt.h"

#include <QString>
#include <functional>
#include <string>

namespace zanto::speech {

class WavTestPlayer {
public:
    using SetTitleFn = std::function<void(const QString& title)>;

    WavTestPlayer(platform::WavPlayer& player, UserPrompt& prompt, SetTitleFn setTitle);
    // Closes the last device, so that closing the dialog stops its sound.
    ~WavTestPlayer();
    WavTestPlayer(const WavTestPlayer&) = delete;
    WavTestPlayer& operator=(const WavTestPlayer&) = delete;

    // Opens `path` (closing the previous file) and starts it. False when it could not be
    // opened or started; the user has been told why.
    bool Start(const std::string& path);

private:
    platform::WavPlayer& player_;
    UserPrompt& prompt_;
    SetTitleFn setTitle_;
    bool deviceOpen_ = false;
};

} // namespace zanto::speech
