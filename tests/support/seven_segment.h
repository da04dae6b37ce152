// Seven-segment digits for test and benchmark pictures: which strokes a digit lights and
// where they lie in its cell, handed to a fill function of the caller's picture.
#pragma once

#include <cstdint>

namespace zanto::testing {

// Draws `digit` (0..9) in a w x h cell at (x, y) with strokes `s` pixels thick by calling
// fill(x, y, w, h) once per lit stroke. Segments: a top, b upper right, c lower right,
// d bottom, e lower left, f upper left, g middle.
template <typename Fill>
void DrawSevenSegment(int digit, int x, int y, int w, int h, int s, Fill&& fill) {
    static constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const std::uint8_t on = kSegments[digit];
    const int half = h / 2;
    if (on & 0x01)
        fill(x, y, w, s);
    if (on & 0x02)
        fill(x + w - s, y, s, half + s / 2);
    if (on & 0x04)
        fill(x + w - s, y + half - s / 2, s, h - half + s / 2);
    if (on & 0x08)
        fill(x, y + h - s, w, s);
    if (on & 0x10)
        fill(x, y + half - s / 2, s, h - half + s / 2);
    if (on & 0x20)
        fill(x, y, s, half + s / 2);
    if (on & 0x40)
        fill(x, y + half - s / 2, w, s);
}

} // namespace zanto::testing
