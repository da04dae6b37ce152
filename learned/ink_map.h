// First step of the learned reader: how strongly each pixel differs from the picture's
// background, over all three channels, so either polarity and any ink colour read alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zanto::learned {

struct InkMap {
    int width = 0;
    int height = 0;
    // Per pixel, row by row: 0 background .. 255 the strongest ink of the picture.
    std::vector<std::uint8_t> ink;
    // False when the picture is (nearly) one colour: there is nothing to read.
    bool hasInk = false;

    std::uint8_t At(int x, int y) const {
        return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// rgb: height top-down rows of width * 3 bytes. The background is the commonest colour;
// a pixel's ink is its largest channel difference from it, scaled to the picture's strongest.
InkMap MakeInkMap(std::span<const std::uint8_t> rgb, int width, int height);

// The same against a background colour the caller knows (red, green, blue).
InkMap MakeInkMapAgainst(std::span<const std::uint8_t> rgb, int width, int height, std::array<int, 3> ground);

} // namespace zanto::learned
