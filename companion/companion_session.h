// ZantoCall's working parts apart from its window: the speech channel it attaches to, the
// player and the voice reading, and the poll loop. The status window shows its state.
#pragma once

#include "companion/call_mode.h"
#include "companion/call_poller.h"
#include "speech/speech_channel.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zanto::platform {
class WavPlayer;
}
namespace zanto::speech {
class CompanionVoicePlayer;
}

namespace zanto::companion {

// Where the readings' player comes from: the sound server's in the program; only code that
// builds a session can pass another.
using PlayerFactory = std::function<std::unique_ptr<platform::WavPlayer>()>;
PlayerFactory SystemPlayer();

class CompanionSession : public QObject {
    Q_OBJECT
public:
    // `channelName` is the monitoring program's speech channel (tests use names of their own).
    CompanionSession(CallMode mode, PlayerFactory createPlayer, std::string channelName = speech::kSpeechChannelName);
    ~CompanionSession() override;

    // Attaches to the channel as `window` (the window Zanto finds and closes) and starts
    // polling, except in Standalone mode. Called once, before anything else.
    void Start(std::uint32_t window);

    CallMode mode() const { return mode_; }
    // Null when no monitoring program's channel was there to attach to.
    speech::CompanionChannel* channel() const { return channel_.get(); }
    CallPoller& poller() { return *poller_; }

signals:
    // What the window shows may have changed: a tick, the channel's state, a failed playback.
    void changed();
    // The close completed: the program ends.
    void finished();

private:
    CallMode mode_;
    PlayerFactory createPlayer_;
    std::string channelName_;
    std::unique_ptr<speech::CompanionChannel> channel_;
    std::unique_ptr<platform::WavPlayer> player_;
    std::unique_ptr<speech::CompanionVoicePlayer> voicePlayer_;
    std::unique_ptr<CallPoller> poller_;
};

} // namespace zanto::companion
