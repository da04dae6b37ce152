// Reading a bitmap file for the recognition engine, which takes 24-bit bottom-up rows only.
#pragma once

#include "offline/bitmap_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zanto::offline {

struct EngineBitmap {
    // A complete 24-bit file image: 54 header bytes describing it, then `height` rows,
    // bottom row first, of Stride24(width) bytes each. Files of 8, 16 and 32 bits per
    // pixel, and top-down files, arrive here already converted to this layout.
    std::vector<std::uint8_t> image;
    std::int32_t width = 0;
    std::int32_t height = 0;       // always positive
    std::int32_t bitsPerPixel = 0; // the depth of the file as read
};

// Reads the file at `path` for the engine; on failure the error holds the message to show.
BitmapResult<EngineBitmap> ReadBitmapFile(const std::string& path);

// The same for a file image already in memory.
BitmapResult<EngineBitmap> ReadBitmapBytes(std::span<const std::uint8_t> file);

} // namespace zanto::offline
