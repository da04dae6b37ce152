/*
 * Turns a reading into one comma-separated line and keeps the three newest such lines in fixed
 * slots. A new line enters at slot 0 and pushes the others down; the text for output is put
 * together from the slots on request.
 */
#include "monitor/result_history.h"

#include <algorithm>
#include <cstdio>

namespace zanto::monitor {

std::string FormatResultLine(const std::tm& localTime, const Reading& reading) {
    // The clamped count is both printed and used as the loop bound below, so the two agree: a
    // count of -1 prints 0 and adds no digit.
    const int readCount = std::clamp(reading.readCount, 0, maxReadDigits);
    // The widest line (six "-2" digits, an 11-character value) still fits easily.
    char buffer[128];
    // std::tm counts years from 1900 and months from 0, so tm_year 125 and tm_mon 0 print as
    // 2025/01.
    int length = std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d,%02d:%02d:%02d,%d,%d,%d",
                               localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour,
                               localTime.tm_min, localTime.tm_sec, reading.value, reading.unreadable, readCount);
    // snprintf returns a negative number on failure; the line then starts out empty.
    std::string line(buffer, static_cast<std::size_t>(std::max(length, 0)));
    for (int i = 0; i < readCount; ++i) {
        line += ',';
        line += std::to_string(reading.readDigits[static_cast<std::size_t>(i)]);
    }
    return line;
}

void ResultHistory::Push(std::string line) {
    // Moves from the oldest slot upwards: starting at slot 0 would overwrite a line before it had
    // been passed on.
    lines_[2] = std::move(lines_[1]);
    lines_[1] = std::move(lines_[0]);
    lines_[0] = std::move(line);
}

void ResultHistory::Clear() {
    for (std::string& line : lines_) {
        line.clear();
    }
}

std::string ResultHistory::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace zanto::monitor
