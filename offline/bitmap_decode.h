// Conversion of the pixel rows of a bitmap file image into a top-down blue-green-red picture.
#pragma once

#include "offline/bgr_image.h"
#include "offline/bitmap_result.h"
#include "offline/bmp_format.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zanto::offline {

// Decodes the rows of `image`, a whole bitmap file image whose rows begin right after the
// 54 header bytes and the palette (4 bytes per entry of `palette`). A positive height means
// bottom row first, a negative one top row first. Accepts 4, 8, 16 (5-6-5), 24 and 32 bits
// per pixel. Refuses, without reading outside `image` or `palette`, pictures larger than
// the display limits, rows cut short by the end of the image, and palette indexes beyond
// the palette.
BitmapResult<BgrImage> DecodeBitmapRows(std::span<const std::uint8_t> image, std::int32_t width, std::int32_t height,
                                        int bitsPerPixel, std::span<const PaletteEntry> palette);

// The same with the rows beginning at `firstRowOffset` of `image`.
BitmapResult<BgrImage> DecodeBitmapRowsAt(std::span<const std::uint8_t> image, std::size_t firstRowOffset,
                                          std::int32_t width, std::int32_t height, int bitsPerPixel,
                                          std::span<const PaletteEntry> palette);

} // namespace zanto::offline
