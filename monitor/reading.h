// The last recognition result of the monitor and the rules that turn engine codes into a number.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zanto::monitor {

inline constexpr int maxKept = 10;
inline constexpr int maxReadDigits = 6;

struct Reading {
    std::int32_t keptCount = 0;
    std::array<std::int32_t, maxKept> kept{};
    std::int32_t readCount = 0;
    std::array<std::int32_t, maxReadDigits> readDigits{};
    std::int32_t value = -1; // -1 before the first reading of a run
    std::int32_t unreadable = 0;
};

// All counts and lists zero, value -1.
void ClearReading(Reading& reading);

// Keeps the last `digitCount` engine codes, left to right. A digit count outside 1..6 (only an
// edited settings file holds one) is taken as the nearest of 1 and 6, the most a reading holds.
void KeepLastDigits(Reading& reading, std::span<const std::int32_t> codes, int digitCount);

// The codes that stand for a glyph of the picture: digits and unknown glyphs.
int CountGlyphs(std::span<const std::int32_t> codes);

// Keeps every code, up to the last maxKept of them (the debug form of the monitor test).
void KeepAllDigits(Reading& reading, std::span<const std::int32_t> codes);

// Forms readDigits, value and unreadable from the kept codes; the codes -14, -13, -11 and -2
// are ignored. When more than maxReadDigits codes remain, the last ones form the number.
// Returns unreadable: -1 when a kept code is not a digit, else 0.
int DecodeReading(Reading& reading);

} // namespace zanto::monitor
