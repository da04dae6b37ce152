// The companion's poll loop: the 200 ms poll tick over the speech channel, the wake that
// reads a number as soon as it was appended, and the close handshake that lets a reading
// in progress finish before the program ends.
#pragma once

#include "companion/call_mode.h"
#include "companion/poll_timer.h"
#include "speech/speech_channel.h"

#include <QObject>
#include <cstdint>
#include <functional>

namespace zanto::companion {

inline constexpr int kPollTimerId = 111; // "モニタタイマ"
inline constexpr int kPollIntervalMs = 200;

class CallPoller : public QObject {
    Q_OBJECT
public:
    // `channel` may be null (no monitoring program running): the ticks then only count.
    CallPoller(speech::CompanionChannel* channel, CallMode mode, speech::SpeakNumberFn speak,
               std::unique_ptr<PollTimer> timer = CreatePollTimer(), QObject* parent = nullptr);

    // Arms the first poll tick, except in Standalone mode, which only displays.
    void Start();
    // Zanto has appended a reading: the channel is read now rather than at the next tick,
    // or right after the reading in progress. Ignored where no tick would read it.
    void Wake();
    // The close request: stops polling and detaches from the channel at once. closeComplete
    // follows as soon as no reading is in progress, right away when none is.
    void RequestClose();
    // Asked at every tick of a hidden companion: once true, the companion closes itself,
    // since nobody is left to close it.
    void SetOwnerGone(std::function<bool()> ownerGone) { ownerGone_ = std::move(ownerGone); }

    std::int32_t lastSpoken() const { return lastSpoken_; }
    std::int32_t tickCount() const { return tickCount_; }
    bool pollArmed() const { return pollArmed_; }
    bool closing() const { return closing_; }
    bool reading() const { return reading_; }

signals:
    void tickCounted();   // the tick counter changed
    void statusChanged(); // the channel's state or the last number spoken changed
    void closeComplete(); // closing and no reading in progress: the program may end

private:
    void Tick();
    // Reads the channel until no wake came during the reading, then arms the next tick.
    void Poll();
    // False when the companion closed during the reading.
    bool ReadChannel();
    void ArmPoll();
    void DisarmPoll();

    speech::CompanionChannel* channel_;
    CallMode mode_;
    speech::SpeakNumberFn speak_;
    std::function<bool()> ownerGone_;
    std::unique_ptr<PollTimer> pollTimer_;
    std::int32_t lastSpoken_ = -1;
    std::int32_t tickCount_ = 0;
    bool pollArmed_ = false;
    bool closing_ = false;
    bool reading_ = false;
    bool wakePending_ = false;
};

} // namespace zanto::companion
