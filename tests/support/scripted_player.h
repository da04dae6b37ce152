// A player whose playbacks end the way a test says, for the endings a sound server does
// not produce on demand (aborted, superseded, failed starts). It records every call.
#pragma once

#include "platform/wav_player.h"

#include <QObject>
#include <map>
#include <string>
#include <vector>

namespace zanto::speech::testing {

enum class Ending { Successful, Aborted, Superseded, Failure, Never };

class ScriptedPlayer : public platform::WavPlayer {
public:
    // Calls in order: "open NAME", "play NAME", "close NAME" (NAME is the file name).
    std::vector<std::string> calls;
    // File names whose opening or starting fails, and how each named file's playback ends
    // (Successful when not listed).
    std::map<std::string, std::string> openErrors;
    std::map<std::string, std::string> playErrors;
    std::map<std::string, Ending> endings;

    bool Open(const std::string& path, std::string* error) override {
        current_ = path.substr(path.rfind('/') + 1);
        calls.push_back("open " + current_);
        if (auto it = openErrors.find(current_); it != openErrors.end()) {
            *error = it->second;
            return false;
        }
        ++deviceId_;
        return true;
    }

    bool Play(std::string* error) override {
        calls.push_back("play " + current_);
        if (auto it = playErrors.find(current_); it != playErrors.end()) {
            if (error)
                *error = it->second;
            return false;
        }
        const auto it = endings.find(current_);
        const Ending ending = it == endings.end() ? Ending::Successful : it->second;
        if (ending != Ending::Never) {
            const platform::PlaybackEnd end = ending == Ending::Aborted      ? platform::PlaybackEnd::Aborted
                                              : ending == Ending::Superseded ? platform::PlaybackEnd::Superseded
                                              : ending == Ending::Failure    ? platform::PlaybackEnd::Failure
                                                                             : platform::PlaybackEnd::Successful;
            const int id = deviceId_;
            QMetaObject::invokeMethod(
                &context_,
                [this, end, id] {
                    if (handler_)
                        handler_(end, id);
                },
                Qt::QueuedConnection);
        }
        return true;
    }

    bool Close(std::string*) override {
        calls.push_back("close " + current_);
        return true;
    }

    int DeviceId() const override { return deviceId_; }
    void SetEndHandler(EndHandler handler) override { handler_ = std::move(handler); }

private:
    QObject context_;
    EndHandler handler_;
    std::string current_;
    int deviceId_ = 100;
};

} // namespace zanto::speech::testing
