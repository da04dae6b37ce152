// The 24-bit bitmap file image writer shared by the sample writer and the engine reader.
#include "offline/bitmap_writer.h"

#include "offline/bitmap_checks.h"
#include "offline/bmp_format.h"

#include <cstddef>

namespace zanto::offline {
namespace {

// Fills the header and rows; `swapRedBlue` reverses the three bytes of every pixel.
std::vector<std::uint8_t> EncodeBitmap24(std::int32_t width, std::int32_t height, const std::uint8_t* topDownRows,
                                         bool swapRedBlue, std::uint32_t xPelsPerMeter, std::uint32_t yPelsPerMeter) {
    // Builds a complete 24-bit file image in memory from top-down rows without gaps. Both public
    // builders check the size and the amount of pixel data, then pass a raw pointer to
    // EncodeBitmap24, which trusts those checks and tests nothing itself. They differ in byte
    // order and resolution: BuildBitmap24 takes red first and dots per inch, BgrImageToBitmap24
    // takes blue first and pixels per metre ready to store.
    const std::size_t stride = static_cast<std::size_t>(Stride24(width));
    const std::size_t rows = static_cast<std::size_t>(height);
    const std::size_t pixelBytes = stride * rows;
    // The zero fill also supplies what is never written later: the reserved header bytes and the
    // padding at row ends. A width of 5 has 15 pixel bytes in a stride of 16, leaving one zero
    // byte.
    std::vector<std::uint8_t> file(kBmpHeaderBytes + pixelBytes, 0);
    std::uint8_t* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    WriteLe32(header + kFileSizeOffset, static_cast<std::uint32_t>(file.size()));
    WriteLe32(header + kPixelOffsetOffset, kBmpHeaderBytes);
    WriteLe32(header + kInfoSizeOffset, 40);
    WriteLe32(header + kWidthOffset, static_cast<std::uint32_t>(width));
    WriteLe32(header + kHeightOffset, static_cast<std::uint32_t>(height));
    WriteLe16(header + kPlanesOffset, 1);
    WriteLe16(header + kBitCountOffset, 24);
    WriteLe32(header + kCompressionOffset, 0);
    WriteLe32(header + kImageSizeOffset, static_cast<std::uint32_t>(pixelBytes));
    WriteLe32(header + kXPelsPerMeterOffset, xPelsPerMeter);
    WriteLe32(header + kYPelsPerMeterOffset, yPelsPerMeter);
    WriteLe32(header + kClrUsedOffset, 0);
    WriteLe32(header + kClrImportantOffset, 0);

    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* in = topDownRows + y * rowBytes;
        // Flips the picture, as a positive height in the header means bottom row first: with 3
        // rows, input row 0 lands in file row 2.
        std::uint8_t* out = file.data() + kBmpHeaderBytes + (rows - 1 - y) * stride;
        for (std::size_t i = 0; i < rowBytes; i += 3) {
            // The middle byte is green in both orders, so only the outer two trade places.
            out[i] = in[swapRedBlue ? i + 2 : i];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[swapRedBlue ? i : i + 2];
        }
    }
    return file;
}

} // namespace

std::uint32_t PelsPerMeter(int dotsPerInch) {
    // Works in tenths of a pixel per metre and rounds at the end: 96 gives 37795, plus 5 is 37800,
    // divided by 10 is 3780. The 64-bit product keeps large resolutions from overflowing.
    return static_cast<std::uint32_t>((std::int64_t{dotsPerInch} * 100000 / 254 + 5) / 10);
}

BitmapResult<std::vector<std::uint8_t>> BuildBitmap24(std::int32_t width, std::int32_t height,
                                                      std::span<const std::uint8_t> rgbRows, int dpiX, int dpiY) {
    // The tests for values below 1 come first, so that no negative size reaches the unsigned
    // conversion further on. The pixel ceiling also keeps the file length within the header's
    // 32-bit fields.
    if (width < 1 || height < 1 || width > kDisplayLimits.maxWidth || height > kDisplayLimits.maxHeight ||
        std::int64_t{width} * height > kDisplayLimits.maxPixels ||
        rgbRows.size() < 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return BitmapError{
            "書き込む画像がありません\n幅= " + std::to_string(width) + "  高さ= " + std::to_string(height), "確認"};
    }
    return EncodeBitmap24(width, height, rgbRows.data(), true, PelsPerMeter(dpiX), PelsPerMeter(dpiY));
}

std::vector<std::uint8_t> BgrImageToBitmap24(const BgrImage& picture, std::uint32_t xPelsPerMeter,
                                             std::uint32_t yPelsPerMeter) {
    // Negative sizes are caught before the casts would turn them into huge unsigned numbers.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() <
            3 * static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return {};
    }
    return EncodeBitmap24(picture.width, picture.height, picture.pixels.data(), false, xPelsPerMeter, yPelsPerMeter);
}

} // namespace zanto::offline
