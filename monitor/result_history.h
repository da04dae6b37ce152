// The result line of a reading and the three newest lines that the CSV file and the
// shared block both carry, newest first.
#pragma once

#include "monitor/reading.h"

#include <array>
#include <ctime>
#include <string>

namespace zanto::monitor {

inline constexpr std::size_t kResultSlots = 3;

// "YYYY/MM/DD,hh:mm:ss,value,unreadable,readCount" followed by ",digit" for each read
// digit. A readCount outside 0..6 is taken as the nearest of the two.
std::string FormatResultLine(const std::tm& localTime, const Reading& reading);

class ResultHistory {
public:
    // Slot 0 is the newest line; an empty slot is an empty text.
    const std::string& Line(std::size_t slot) const { return lines_.at(slot); }

    // Shifts the older lines down (the oldest falls out) and puts `line` first.
    void Push(std::string line);
    void Clear();

    // The three slots, each followed by CR LF (an empty slot gives an empty line).
    std::string Text() const;

private:
    std::array<std::string, kResultSlots> lines_;
};

} // namespace zanto::monitor
