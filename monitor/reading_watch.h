// What the user is told of a run's doubt: the last number passed on and when, since when the
// stable picture has not been readable, and whether the zone shows more glyphs than the digit
// count keeps. Plain C++, so that the view and a screen reader's description share it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zanto::monitor {

using WatchClock = std::chrono::steady_clock;

class ReadingWatch {
public:
    // A new run: nothing passed on, nothing unreadable, nothing dropped yet.
    void Start();
    void Stop() { running_ = false; }
    void Passed(std::int32_t value, WatchClock::time_point at);
    // The stable picture could not be read; the first moment of a streak is kept.
    void Unreadable(WatchClock::time_point at);
    // A reading found `glyphs` glyphs of which the digit count keeps `kept`; only the
    // first reading of a run that drops some is kept, so that the user is told once.
    void Glyphs(int glyphs, int kept);

    bool running() const { return running_; }
    std::optional<std::int32_t> lastValue() const { return lastValue_; }

    // The view's line, e.g. "最後: 4002 (5 秒前)  読めません (12 秒)"; empty outside a run.
    std::string Text(WatchClock::time_point now) const;

private:
    bool running_ = false;
    std::optional<std::int32_t> lastValue_;
    WatchClock::time_point passedAt_{};
    std::optional<WatchClock::time_point> unreadableSince_;
    int droppedFrom_ = 0; // glyphs seen when the digit count dropped some, else 0
    int kept_ = 0;
};

} // namespace zanto::monitor
