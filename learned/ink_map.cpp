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
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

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
    return MakeInkMapAgainst(rgb, width, height, ground);
}

InkMap MakeInkMapAgainst(std::span<const std::uint8_t> rgb, int width, int height, std::array<int, 3> ground) {
    InkMap map;
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return map;
    }
    map.width = width;
    map.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    map.ink.assign(pixels, 0);
    std::array<int, 3> lowest{255, 255, 255};
    std::array<int, 3> highest{};
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &rgb[i * 3];
        for (std::size_t c = 0; c < 3; ++c) {
            lowest[c] = std::min<int>(lowest[c], p[c]);
            highest[c] = std::max<int>(highest[c], p[c]);
        }
    }
    std::array<int, 3> reach{};
    for (std::size_t c = 0; c < 3; ++c) {
        reach[c] = std::max(highest[c] - ground[c], ground[c] - lowest[c]);
    }
    const int widest = *std::max_element(reach.begin(), reach.end());
    if (widest < minContrast) {
        return map;
    }

    // Each channel's difference as a share of that channel's largest: subpixel-rendered text in a
    // colour that lives mostly in one channel (red on black) then keeps the strokes the other
    // channels carry, and a thin stroke reads alike at any subpixel phase. Channels the ink
    // hardly changes stay out, as their noise would count as ink. Shares in 1/256 steps by table.
    int used = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        used += reach[c] * 8 >= widest ? 1 : 0;
    }
    std::array<std::array<int, 256>, 3> share{};
    for (std::size_t c = 0; c < 3; ++c) {
        if (reach[c] * 8 < widest) {
            continue;
        }
        for (int v = 0; v < 256; ++v) {
            share[c][static_cast<std::size_t>(v)] =
                std::min(std::abs(v - ground[c]), reach[c]) * 255 * 256 / (reach[c] * used);
        }
    }
    std::vector<int> shares(pixels, 0);
    int strongest = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &rgb[i * 3];
        const int sum = share[0][p[0]] + share[1][p[1]] + share[2][p[2]];
        shares[i] = sum;
        strongest = std::max(strongest, sum);
    }
    map.hasInk = true;
    // Stretched so the strongest ink is 255.
    const std::int64_t factor = (std::int64_t{255} << 16) / std::max(strongest, 1);
    for (std::size_t i = 0; i < pixels; ++i) {
        map.ink[i] = static_cast<std::uint8_t>(std::min<std::int64_t>(255, (shares[i] * factor + 32768) >> 16));
    }
    return map;
}

} // namespace zanto::learned
