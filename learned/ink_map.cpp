// Background by the commonest coarse colour, then per-pixel channel distance, stretched.
#include "learned/ink_map.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zanto::learned {
namespace {

// Below this difference between background and strongest ink the picture is taken as empty.
constexpr int minContrast = 40;

int CoarseBin(const std::uint8_t* p) {
    return (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | p[2] >> 4;
}

} // namespace

InkMap MakeInkMap(std::span<const std::uint8_t> rgb, int width, int height) {
    InkMap map;
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return map;
    }
    map.width = width;
    map.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    map.ink.assign(pixels, 0);

    // The background fills most of a number zone; its exact colour is the mean of its bin,
    // so the coarse binning costs no precision.
    std::vector<std::uint32_t> counts(4096, 0);
    for (std::size_t i = 0; i < pixels; ++i) {
        ++counts[static_cast<std::size_t>(CoarseBin(&rgb[i * 3]))];
    }
    const int commonest = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    std::array<std::uint64_t, 3> sums{};
    for (std::size_t i = 0; i < pixels; ++i) {
        if (CoarseBin(&rgb[i * 3]) == commonest) {
            for (std::size_t c = 0; c < 3; ++c) {
                sums[c] += rgb[i * 3 + c];
            }
        }
    }
    const auto binCount = static_cast<std::uint64_t>(counts[static_cast<std::size_t>(commonest)]);
    std::array<int, 3> ground{};
    for (std::size_t c = 0; c < 3; ++c) {
        ground[c] = static_cast<int>((sums[c] + binCount / 2) / binCount);
    }

    std::vector<int> distance(pixels, 0);
    int strongest = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            d = std::max(d, std::abs(static_cast<int>(rgb[i * 3 + c]) - ground[c]));
        }
        distance[i] = d;
        strongest = std::max(strongest, d);
    }
    if (strongest < minContrast) {
        return map;
    }
    map.hasInk = true;
    for (std::size_t i = 0; i < pixels; ++i) {
        map.ink[i] = static_cast<std::uint8_t>(std::min(255, distance[i] * 255 / strongest));
    }
    return map;
}

} // namespace zanto::learned
