// Reading a bitmap file for display: 4, 8, 16, 24 and 32 bits per pixel into a BgrImage.
#pragma once

#include "offline/bgr_image.h"
#include "offline/bitmap_result.h"

#include <cstdint>
#include <span>
#include <string>

namespace zanto::offline {

// Reads and decodes the file at `path`; on failure the error holds the message to show.
BitmapResult<BgrImage> LoadBitmapImage(const std::string& path);

// The same for a file image already in memory.
BitmapResult<BgrImage> DecodeBitmapFile(std::span<const std::uint8_t> file);

} // namespace zanto::offline
