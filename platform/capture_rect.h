// The shared start of every screen source's capture: the destination sized for the whole
// rectangle and blacked, and the part of the rectangle that lies on the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zanto::platform {

struct CaptureRect {
    long x0 = 0; // on the picture; nothing to copy when x0 >= x1 or y0 >= y1
    long y0 = 0;
    long x1 = 0;
    long y1 = 0;
    int left = 0; // the requested rectangle's top-left corner
    int top = 0;
    std::size_t rowBytes = 0; // of a destination row

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    // The destination's byte for picture pixel (x, y).
    std::size_t Offset(long x, long y) const {
        return static_cast<std::size_t>(y - top) * rowBytes + static_cast<std::size_t>(x - left) * 3;
    }
};

// Sizes `destination` for width * height RGB pixels (it only grows); false for an empty rectangle.
bool SizeDestination(int width, int height, std::vector<std::uint8_t>& destination);

// Blacks the rectangle's bytes of `destination` (already sized) and clips the rectangle to a
// picture of pictureWidth x pictureHeight.
CaptureRect ClipToPicture(int left, int top, int width, int height, int pictureWidth, int pictureHeight,
                          std::vector<std::uint8_t>& destination);

} // namespace zanto::platform
