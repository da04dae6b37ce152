// The checks that keep both bitmap readers inside the file and its palette, and their
// allocations bounded, whatever the headers claim.
#pragma once

#include "offline/bitmap_result.h"
#include "offline/bmp_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zanto::offline {

// The largest picture a reader accepts.
struct BitmapLimits {
    std::int32_t maxWidth;
    std::int32_t maxHeight;
    std::int64_t maxPixels;
};

// Pictures for viewing: generous, but a decoded picture stays below 100 MB.
inline constexpr BitmapLimits kDisplayLimits{16384, 16384, std::int64_t{1} << 25};
// Pictures for the engine: its column statistics cover 1024 columns.
inline constexpr BitmapLimits kEngineLimits{1024, 2048, std::int64_t{1024} * 2048};

// The words a reader uses for its refusals.
struct ReaderWords {
    std::string tooShort; // the file ends before its headers, palette or rows do
    std::string caption;
};

ReaderWords DisplayReaderWords();
ReaderWords EngineReaderWords();

// Refuses a width or height outside the limits (height may be negative for top-down
// rows), or rows beginning at `firstRowOffset` that do not lie wholly inside a file of
// `fileBytes` bytes.
std::optional<BitmapError> CheckGeometry(std::size_t fileBytes, std::int64_t width, std::int64_t height,
                                         int bitsPerPixel, std::size_t firstRowOffset, const BitmapLimits& limits,
                                         const ReaderWords& words);

// Where the palette begins: right after the information header, which image tools often
// write in its larger V4 (108 bytes) or V5 (124 bytes) form; else at offset 54.
std::size_t PaletteOffset(const BmpInfo& info);

// The palette of a 4- or 8-bit file: biClrUsed entries, or the full count when it is 0.
// Refuses a count above the depth's full count and a palette cut short by the file.
BitmapResult<std::vector<PaletteEntry>> ReadPalette(std::span<const std::uint8_t> file, const BmpInfo& info,
                                                    const ReaderWords& words);

// Where the pixel rows begin: the file header's pixel-data offset when it lies at or after
// `paletteEnd` (the end of the headers and palette), else right at `paletteEnd`, as in the
// plain 54-byte files. An offset at or past the end of the file is refused.
BitmapResult<std::size_t> FirstRowOffset(std::size_t fileBytes, const BmpInfo& info, std::size_t paletteEnd,
                                         const ReaderWords& words);

// The text shown when a reader does not take a file of this depth.
std::string BitCountText(int bitsPerPixel);

} // namespace zanto::offline
