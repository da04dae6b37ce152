// The three vertical and three horizontal strips of a box and their ink statistics.
#pragma once

#include "engine/box_features.h"
#include "engine/box_mask.h"

#include <array>
#include <cstdint>

namespace zanto::engine {

enum class StripStatus : int32_t {
    Computed = 1,    // every strip feature holds a value
    Narrow = 2,      // a column strip is under 2 columns wide: strips unusable
    NotComputed = 3, // the box is 6 rows high or less, or a strip holds no pixel
};

// Three consecutive parts of n positions: n/3 each, a remainder of 1 to the middle part,
// a remainder of 2 to the outer parts.
struct StripBounds {
    std::array<int32_t, 3> start{};
    std::array<int32_t, 3> size{};
};
StripBounds SplitInThree(int32_t n);

// Fills stripRowInk, stripColInk, centrePair and, when Computed, the strip features.
// sw below 1 counts as 1.
StripStatus MeasureStrips(const BoxMask& mask, int32_t sw, NoBoxFeatures& f);

} // namespace zanto::engine
