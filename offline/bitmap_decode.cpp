// Pixel conversion for every accepted depth; the row and palette bounds are checked first.
#include "offline/bitmap_decode.h"

#include "offline/bitmap_checks.h"

namespace zanto::offline {
namespace {

// Turns the stored pixel rows of a bitmap file image into a top-down picture of three bytes per
// pixel. Control runs from DecodeBitmapRows, which only works out where the rows begin, to
// DecodeBitmapRowsAt, which checks depth and geometry, sizes the output and calls DecodeRow once
// per output row. The order matters: DecodeRow does not check its source pointer, so it may run
// only after CheckGeometry has accepted the rows. Palette indexes are known only from the pixels
// themselves, so they are tested one by one during decoding.
const char* const kDisplayDepthCaption = "本ファイルは32,24,16,8,4ビットタイプではないため処理できません";

bool IsDisplayDepth(int bits) {
    return bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Writes one decoded row; false when a palette index lies beyond the palette.
bool DecodeRow(const std::uint8_t* source, std::uint8_t* out, std::int32_t width, int bits,
               std::span<const PaletteEntry> palette) {
    // Tests the index against the entries actually present, not against the depth's range: with a
    // palette of 10 colours, index 10 fails although 8 bits can hold it. Nothing is written to the
    // pixel on failure.
    auto putPaletteEntry = [&](std::uint8_t* pixel, std::size_t index) {
        if (index >= palette.size()) {
            return false;
        }
        pixel[0] = palette[index].blue;
        pixel[1] = palette[index].green;
        pixel[2] = palette[index].red;
        return true;
    };
    for (std::int32_t x = 0; x < width; ++x) {
        std::uint8_t* pixel = out + 3 * static_cast<std::size_t>(x);
        switch (bits) {
        case 4: {
            const std::uint8_t pair = source[x / 2];
            // Two pixels share a byte, the left one in the high half: x = 4 takes the high four
            // bits of source[2], x = 5 the low four.
            if (!putPaletteEntry(pixel, x % 2 == 0 ? pair >> 4 : pair & 0x0F)) {
                return false;
            }
            break;
        }
        case 8:
            if (!putPaletteEntry(pixel, source[x])) {
                return false;
            }
            break;
        case 16: {
            const unsigned v = ReadLe16(source + 2 * static_cast<std::size_t>(x));
            // The low five bits are blue, the middle six green, the top five red. Multiplying by 8
            // or 4 scales them to a byte, so full intensity gives 248, 252, 248 and not 255.
            pixel[0] = static_cast<std::uint8_t>((v & 0x1F) * 8);
            pixel[1] = static_cast<std::uint8_t>(((v >> 5) & 0x3F) * 4);
            pixel[2] = static_cast<std::uint8_t>((v >> 11) * 8);
            break;
        }
        default: { // 24 and 32: the first three bytes of the pixel
            // The step is 3 or 4 bytes, so the fourth byte of a 32-bit pixel is skipped.
            const std::uint8_t* in = source + static_cast<std::size_t>(bits / 8) * static_cast<std::size_t>(x);
            pixel[0] = in[0];
            pixel[1] = in[1];
            pixel[2] = in[2];
            break;
        }
        }
    }
    return true;
}

} // namespace

BitmapResult<BgrImage> DecodeBitmapRows(std::span<const std::uint8_t> image, std::int32_t width, std::int32_t height,
                                        int bitsPerPixel, std::span<const PaletteEntry> palette) {
    // A 16-colour palette puts the first row at 54 + 16 * 4 = 118.
    return DecodeBitmapRowsAt(image, kBmpHeaderBytes + palette.size() * kPaletteEntryBytes, width, height, bitsPerPixel,
                              palette);
}

BitmapResult<BgrImage> DecodeBitmapRowsAt(std::span<const std::uint8_t> image, std::size_t firstRowOffset,
                                          std::int32_t width, std::int32_t height, int bitsPerPixel,
                                          std::span<const PaletteEntry> palette) {
    // Comes first because BmpRowBytes gives 0 for other depths, which would make all rows start at
    // the same place.
    if (!IsDisplayDepth(bitsPerPixel)) {
        return BitmapError{BitCountText(bitsPerPixel), kDisplayDepthCaption};
    }
    const ReaderWords words = DisplayReaderWords();
    if (auto refused =
            CheckGeometry(image.size(), width, height, bitsPerPixel, firstRowOffset, kDisplayLimits, words)) {
        return *refused;
    }
    const bool topDown = height < 0;
    // Negated only after the geometry check, since the smallest 32-bit value has no positive
    // counterpart.
    const std::int32_t rows = topDown ? -height : height;
    const std::size_t fileRowBytes = static_cast<std::size_t>(BmpRowBytes(bitsPerPixel, width));

    BgrImage picture;
    picture.width = width;
    picture.height = rows;
    // Output rows have no padding: a width of 5 gives 15 bytes here, against 16 in a 24-bit file.
    picture.rowBytes = 3 * width;
    picture.pixels.resize(static_cast<std::size_t>(picture.rowBytes) * static_cast<std::size_t>(rows));
    for (std::int32_t y = 0; y < rows; ++y) {
        // Output is filled from the top, so with 4 bottom-up rows y = 0 reads file row 3.
        const std::size_t fileRow = static_cast<std::size_t>(topDown ? y : rows - 1 - y);
        const std::uint8_t* source = image.data() + firstRowOffset + fileRow * fileRowBytes;
        std::uint8_t* out =
            picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.rowBytes);
        if (!DecodeRow(source, out, width, bitsPerPixel, palette)) {
            return BitmapError{"パレットにない色番号の画素があります\nパレットの色数= " +
                                   std::to_string(palette.size()),
                               words.caption};
        }
    }
    return picture;
}

} // namespace zanto::offline
