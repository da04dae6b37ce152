/*
 * Collects the events of a run, with times supplied by the caller, and turns them into one line of
 * text on request. A number passed on ends an unreadable streak, while the note on dropped glyphs
 * stays until the next Start.
 */
#include "monitor/reading_watch.h"

#include <cstdio>

namespace zanto::monitor {

namespace {

// "12 秒" up to a minute, then "3 分", so that the line stays short.
std::string Duration(WatchClock::duration elapsed) {
    // Whole units, rounded down: 59.9 seconds shows as 59 秒 and 179 seconds as 2 分. A negative
    // span shows as 0 秒.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    char text[32];
    if (seconds < 60) {
        std::snprintf(text, sizeof text, "%lld 秒", static_cast<long long>(seconds < 0 ? 0 : seconds));
    } else {
        std::snprintf(text, sizeof text, "%lld 分", static_cast<long long>(seconds / 60));
    }
    return text;
}

} // namespace

void ReadingWatch::Start() {
    *this = ReadingWatch{};
    running_ = true;
}

void ReadingWatch::Passed(std::int32_t value, WatchClock::time_point at) {
    lastValue_ = value;
    passedAt_ = at;
    unreadableSince_.reset();
}

void ReadingWatch::Unreadable(WatchClock::time_point at) {
    if (!unreadableSince_) {
        unreadableSince_ = at;
    }
}

void ReadingWatch::Glyphs(int glyphs, int kept) {
    // Zero doubles as "nothing noted yet", so later readings leave the first pair of counts
    // untouched.
    if (droppedFrom_ == 0 && glyphs > kept) {
        droppedFrom_ = glyphs;
        kept_ = kept;
    }
}

std::string ReadingWatch::Text(WatchClock::time_point now) const {
    if (!running_) {
        return {};
    }
    std::string text;
    if (lastValue_) {
        text = "最後: " + std::to_string(*lastValue_) + " (" + Duration(now - passedAt_) + "前)";
    }
    // The last number stays in front, so both parts can show at once, two spaces apart.
    if (unreadableSince_) {
        text += (text.empty() ? "" : "  ") + std::string("読めません (") + Duration(now - *unreadableSince_) + ")";
    }
    if (text.empty()) {
        text = "読取り待ち";
    }
    if (droppedFrom_ > 0) {
        text += "  ※" + std::to_string(droppedFrom_) + " 文字中 下 " + std::to_string(kept_) + " 桁";
    }
    return text;
}

} // namespace zanto::monitor
