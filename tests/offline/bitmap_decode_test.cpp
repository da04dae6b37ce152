// Pixel conversion of every accepted depth, row order and the bounds of rows and palette.
#include "bmp_builder.h"
#include "offline/bitmap_decode.h"

#include <array>
#include <gtest/gtest.h>

namespace zanto::offline {
namespace {

using testing::BmpSpec;
using testing::BuildBmp;
using testing::GreyPalette;
using Bgr = std::array<std::uint8_t, 3>;

// Returns blue, green and red of one pixel, with y counted from the top row. The vector is indexed
// directly, so x and y must lie inside the image.
Bgr PixelAt(const BgrImage& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y * image.rowBytes + 3 * x);
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// Builds the file and decodes it with the same spec, so the header and the arguments agree. A test
// that needs them to differ, or needs the file itself, calls DecodeBitmapRows directly.
BitmapResult<BgrImage> Decode(const BmpSpec& spec) {
    const std::vector<std::uint8_t> file = BuildBmp(spec);
    return DecodeBitmapRows(file, spec.width, spec.height, spec.bitCount, spec.palette);
}

TEST(DecodeBitmapRows, TwentyFourBitRowsAreBottomUpAndPaddingIsSkipped) {
    BmpSpec spec(3, 2, 24);
    // Three pixels take 9 bytes and each file row is padded to 12. The 0xEE filler would show up
    // in the pixels if padding were decoded.
    spec.rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE}};
    auto result = Decode(spec);
    ASSERT_TRUE(result) << result.error().text;
    const BgrImage& image = result.value();
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Decoded rows carry no padding: 3 pixels of 3 bytes make 9, and two rows make the 18 bytes
    // checked next.
    EXPECT_EQ(image.rowBytes, 9);
    ASSERT_EQ(image.pixels.size(), 18u);
    EXPECT_EQ(PixelAt(image, 0, 0), (Bgr{11, 12, 13})); // the last stored row is the top row
    EXPECT_EQ(PixelAt(image, 2, 0), (Bgr{17, 18, 19}));
    EXPECT_EQ(PixelAt(image, 0, 1), (Bgr{1, 2, 3}));
    EXPECT_EQ(PixelAt(image, 2, 1), (Bgr{7, 8, 9}));
}

TEST(DecodeBitmapRows, NegativeHeightMeansTopRowFirst) {
    BmpSpec spec(1, -2, 24);
    spec.rows = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    auto result = Decode(spec);
    ASSERT_TRUE(result) << result.error().text;
    // The sign of the height only selects the row order; the image reports the row count as a
    // positive number.
    EXPECT_EQ(result.value().height, 2);
    EXPECT_EQ(PixelAt(result.value(), 0, 0), (Bgr{1, 2, 3}));
    EXPECT_EQ(PixelAt(result.value(), 0, 1), (Bgr{4, 5, 6}));
}

TEST(DecodeBitmapRows, ThirtyTwoBitDropsTheFourthByteAndMatchesTwentyFour) {
    BmpSpec wide(2, 1, 32);
    // The fourth bytes, 99 and 77, differ from every colour value here, so one of them leaking
    // into the result would break the comparison with the 24-bit picture.
    wide.rows = {{10, 20, 30, 99, 40, 50, 60, 77}};
    BmpSpec narrow(2, 1, 24);
    narrow.rows = {{10, 20, 30, 40, 50, 60, 0, 0}};
    auto fromWide = Decode(wide);
    auto fromNarrow = Decode(narrow);
    ASSERT_TRUE(fromWide && fromNarrow);
    EXPECT_EQ(fromWide.value().pixels, fromNarrow.value().pixels);
}

TEST(DecodeBitmapRows, SixteenBitIsFiveSixFiveWithoutScaling) {
    // Words 0xF800 (red bits), 0x07E0 (green bits), 0x001F (blue bits), 0xFFFF; 8 bytes, no padding.
    BmpSpec spec(4, 1, 16);
    spec.rows = {{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}};
    auto result = Decode(spec);
    ASSERT_TRUE(result) << result.error().text;
    // Each field is only shifted up to the top of its byte: five set bits give 31 * 8 = 248 and
    // six give 63 * 4 = 252. Scaling to the full range would give 255 instead. The word 0xF800 is
    // stored low byte first, as 0x00, 0xF8.
    EXPECT_EQ(PixelAt(result.value(), 0, 0), (Bgr{0, 0, 248}));
    EXPECT_EQ(PixelAt(result.value(), 1, 0), (Bgr{0, 252, 0}));
    EXPECT_EQ(PixelAt(result.value(), 2, 0), (Bgr{248, 0, 0}));
    EXPECT_EQ(PixelAt(result.value(), 3, 0), (Bgr{248, 252, 248}));
}

TEST(DecodeBitmapRows, EightBitLooksUpThePaletteAfterAFullPalette) {
    BmpSpec spec = BmpSpec(3, 1, 8).WithPalette(GreyPalette(256));
    // Entry 200 is made unlike its grey neighbours, so copying the index instead of looking it up
    // would give 200, 200, 200 and fail.
    spec.palette[200] = {1, 2, 3, 0};
    spec.rows = {{0, 200, 255, 0}};
    const std::vector<std::uint8_t> file = BuildBmp(spec);
    ASSERT_EQ(file.size(), 1078u + 4u); // rows begin at 54 + 1024
    auto result = DecodeBitmapRows(file, 3, 1, 8, spec.palette);
    ASSERT_TRUE(result) << result.error().text;
    EXPECT_EQ(PixelAt(result.value(), 0, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(PixelAt(result.value(), 1, 0), (Bgr{1, 2, 3}));
    EXPECT_EQ(PixelAt(result.value(), 2, 0), (Bgr{255, 255, 255}));
}

TEST(DecodeBitmapRows, FourBitTakesHighNibbleFirstAndIgnoresTheLastLowNibble) {
    // Width 5: 3 bytes of pixels, 4 bytes per file row. The final 0x0F nibble is no pixel.
    BmpSpec spec = BmpSpec(5, 2, 4).WithPalette(GreyPalette(16));
    // The first stored row is the bottom one: 0x12, 0x34, 0x5F give the indexes 1, 2, 3, 4, 5, the
    // low nibble F is left out, and 0xAA is padding.
    spec.rows = {{0x12, 0x34, 0x5F, 0xAA}, {0xCD, 0xEF, 0x1F, 0xAA}};
    auto result = Decode(spec);
    ASSERT_TRUE(result) << result.error().text;
    const BgrImage& image = result.value();
    const std::array<std::uint8_t, 5> top{0xC, 0xD, 0xE, 0xF, 0x1};
    const std::array<std::uint8_t, 5> bottom{0x1, 0x2, 0x3, 0x4, 0x5};
    for (int x = 0; x < 5; ++x) {
        // Entry i of the grey palette has the blue value i, so the first channel shows directly
        // which index was read.
        EXPECT_EQ(PixelAt(image, x, 0)[0], top[static_cast<std::size_t>(x)]) << "x=" << x;
        EXPECT_EQ(PixelAt(image, x, 1)[0], bottom[static_cast<std::size_t>(x)]) << "x=" << x;
    }
}

TEST(DecodeBitmapRows, RefusesPaletteIndexesBeyondAShortPalette) {
    BmpSpec spec = BmpSpec(2, 1, 8, 4).WithPalette(GreyPalette(4));
    // Four entries allow the indexes 0 to 3, so the first pixel uses the last valid one and the
    // second is the first beyond the palette.
    spec.rows = {{3, 4, 0, 0}};
    auto result = Decode(spec);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().text.find("パレット"), std::string::npos);
}

TEST(DecodeBitmapRows, RefusesRowsCutShortAndUnknownDepths) {
    BmpSpec spec(3, 2, 24);
    // The missing byte is only padding after the last pixel, yet the file is refused: every stored
    // row must be there at its full padded length.
    spec.rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0}}; // one byte short
    auto cut = Decode(spec);
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().text, "BMPファイルの長さが十分ありません");

    // Eight one-bit pixels fill one byte, padded to four, so the row is complete and the depth is
    // what gets refused.
    const std::vector<std::uint8_t> file = BuildBmp(BmpSpec(8, 1, 1).WithRows({{0, 0, 0, 0}}));
    auto oneBit = DecodeBitmapRows(file, 8, 1, 1, {});
    ASSERT_FALSE(oneBit);
    EXPECT_EQ(oneBit.error().text, "ピクセルあたりのビット数= 1");
}

} // namespace
} // namespace zanto::offline
