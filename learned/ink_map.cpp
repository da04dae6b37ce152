// Background by the commonest coarse colour, then per-pixel channel distance, stretched.
#include "learned/ink_map.h"

#include <algorithm>
#include <array>
#include <cmath>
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

    // Each channel's difference as a share of that channel's largest: subpixel-rendered text in a
    // colour that lives mostly in one channel (red on black) then keeps the strokes the other
    // channels carry, and a thin stroke reads alike at any subpixel phase. Channels the ink
    // hardly changes stay out, as their noise would count as ink.
    std::array<int, 3> reach{};
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            reach[c] = std::max(reach[c], std::abs(static_cast<int>(rgb[i * 3 + c]) - ground[c]));
        }
    }
    const int widest = *std::max_element(reach.begin(), reach.end());
    if (widest < minContrast) {
        return map;
    }
    std::array<float, 3> weight{};
    int used = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        used += reach[c] * 8 >= widest ? 1 : 0;
    }
    for (std::size_t c = 0; c < 3; ++c) {
        weight[c] = reach[c] * 8 >= widest ? 255.0f / static_cast<float>(reach[c] * used) : 0.0f;
    }
    std::vector<float> share(pixels, 0.0f);
    float strongest = 0.0f;
    for (std::size_t i = 0; i < pixels; ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            sum += weight[c] * static_cast<float>(std::abs(static_cast<int>(rgb[i * 3 + c]) - ground[c]));
        }
        share[i] = sum;
        strongest = std::max(strongest, sum);
    }
    map.hasInk = true;
    for (std::size_t i = 0; i < pixels; ++i) {
        map.ink[i] = static_cast<std::uint8_t>(std::min(255L, std::lround(share[i] * 255.0f / strongest)));
    }
    return map;
}

} // namespace zanto::learned
