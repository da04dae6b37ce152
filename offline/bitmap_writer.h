// Making complete 24-bit bitmap file images: 54 header bytes, then bottom-up rows of
// blue, green, red raised to a multiple of 4 bytes.
#pragma once

#include "offline/bgr_image.h"
#include "offline/bitmap_result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zanto::offline {

// Pixels per metre stored for a display resolution in dots per inch (96 gives 3780).
std::uint32_t PelsPerMeter(int dotsPerInch);

// The file image of a picture given as top-down rows of red, green, blue bytes without
// gaps (3 * width bytes per row). Refuses an empty picture, one larger than the display
// limits, and rows shorter than width * height pixels.
BitmapResult<std::vector<std::uint8_t>> BuildBitmap24(std::int32_t width, std::int32_t height,
                                                      std::span<const std::uint8_t> rgbRows, int dpiX = 96,
                                                      int dpiY = 96);

// The file image of a decoded picture, with the given resolution in the header; empty when
// the picture holds fewer pixels than its size says.
std::vector<std::uint8_t> BgrImageToBitmap24(const BgrImage& picture, std::uint32_t xPelsPerMeter,
                                             std::uint32_t yPelsPerMeter);

} // namespace zanto::offline
