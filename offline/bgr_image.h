// A decoded picture for display: top-down rows of blue, green, red bytes without gaps.
#pragma once

#include <cstdint>
#include <vector>

namespace zanto::offline {

struct BgrImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0; // always 3 * width
    std::vector<std::uint8_t> pixels;
};

} // namespace zanto::offline
