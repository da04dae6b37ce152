// Little-endian field access and row lengths of bitmap files.
#include "offline/bmp_format.h"

namespace zanto::offline {

// Reads and writes header fields byte by byte, lowest byte first, and computes how long a stored
// row is. The field functions take bare pointers and ReadBmpInfo uses fixed offsets, so callers
// must make sure the bytes exist. The readers and the writer share the row lengths, which keeps
// their idea of padding the same.
std::uint16_t ReadLe16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t ReadLe32(const std::uint8_t* at) {
    // Each byte is widened to unsigned before shifting, because a high byte shifted by 24 could
    // overflow a signed int.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void WriteLe16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLe32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

BmpInfo ReadBmpInfo(std::span<const std::uint8_t> file) {
    BmpInfo info;
    info.pixelOffset = ReadLe32(file.data() + kPixelOffsetOffset);
    info.infoSize = ReadLe32(file.data() + kInfoSizeOffset);
    info.width = static_cast<std::int32_t>(ReadLe32(file.data() + kWidthOffset));
    // The signed cast keeps top-down files recognisable: stored 0xFFFFFFFF becomes -1.
    info.height = static_cast<std::int32_t>(ReadLe32(file.data() + kHeightOffset));
    info.bitCount = ReadLe16(file.data() + kBitCountOffset);
    info.clrUsed = ReadLe32(file.data() + kClrUsedOffset);
    return info;
}

std::int64_t BmpRowBytes(int bitsPerPixel, std::int64_t width) {
    // Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8.
    auto raised = [](std::int64_t bytes) { return (bytes + 3) / 4 * 4; };
    switch (bitsPerPixel) {
    case 4:
        // An odd last pixel still takes a whole byte: width 5 needs 3 bytes, raised to 4.
        return raised((width + 1) / 2);
    case 8:
        return raised(width);
    case 16:
        return raised(2 * width);
    case 24:
        return Stride24(width);
    case 32:
        return 4 * width;
    default:
        return 0;
    }
}

std::int64_t Stride24(std::int64_t width) {
    // Width 4 gives 11 / 4 * 4 + 4 = 12, width 5 gives 14 / 4 * 4 + 4 = 16.
    return (width * 3 - 1) / 4 * 4 + 4;
}

} // namespace zanto::offline
