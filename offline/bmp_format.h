// The part of the Windows bitmap file format that the readers and the writer rely on:
// header offsets, little-endian fields, palette entries and row lengths.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zanto::offline {

static_assert(std::endian::native == std::endian::little, "bitmap records are little-endian");

inline constexpr std::size_t kBmpHeaderBytes = 54; // file header (14) + information header (40)
inline constexpr std::size_t kFileSizeOffset = 2;
inline constexpr std::size_t kPixelOffsetOffset = 10;
inline constexpr std::size_t kInfoSizeOffset = 14;
inline constexpr std::size_t kWidthOffset = 18;
inline constexpr std::size_t kHeightOffset = 22;
inline constexpr std::size_t kPlanesOffset = 26;
inline constexpr std::size_t kBitCountOffset = 28;
inline constexpr std::size_t kCompressionOffset = 30;
inline constexpr std::size_t kImageSizeOffset = 34;
inline constexpr std::size_t kXPelsPerMeterOffset = 38;
inline constexpr std::size_t kYPelsPerMeterOffset = 42;
inline constexpr std::size_t kClrUsedOffset = 46;
inline constexpr std::size_t kClrImportantOffset = 50;
inline constexpr std::size_t kPaletteEntryBytes = 4;
inline constexpr std::size_t kFileHeaderBytes = 14;

struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};
static_assert(sizeof(PaletteEntry) == kPaletteEntryBytes);

// The information header fields the readers use. The caller guarantees 54 bytes.
struct BmpInfo {
    std::uint32_t pixelOffset = 0; // bfOffBits of the file header
    std::uint32_t infoSize = 0;    // 40, or 108 / 124 for the V4 / V5 headers
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows stored top row first
    std::uint16_t bitCount = 0;
    std::uint32_t clrUsed = 0;
};

std::uint16_t ReadLe16(const std::uint8_t* at);
std::uint32_t ReadLe32(const std::uint8_t* at);
void WriteLe16(std::uint8_t* at, std::uint16_t value);
void WriteLe32(std::uint8_t* at, std::uint32_t value);

BmpInfo ReadBmpInfo(std::span<const std::uint8_t> file);

// Bytes of one stored pixel row for a depth of 4, 8, 16, 24 or 32 bits; 0 for any other depth.
std::int64_t BmpRowBytes(int bitsPerPixel, std::int64_t width);

// Row length of a 24-bit picture: ((3w - 1) / 4) * 4 + 4, for w >= 1.
std::int64_t Stride24(std::int64_t width);

} // namespace zanto::offline
