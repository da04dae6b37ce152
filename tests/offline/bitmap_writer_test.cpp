// The 24-bit file image written for a sample picture.
#include "offline/bitmap_image_reader.h"
#include "offline/bitmap_writer.h"
#include "offline/bmp_format.h"

#include <gtest/gtest.h>
#include <numeric>

namespace zanto::offline {
namespace {

TEST(BuildBitmap24, WritesHeaderAndBottomUpRowsWithBytesReversed) {
    std::vector<std::uint8_t> rgb(5 * 2 * 3);
    std::iota(rgb.begin(), rgb.end(), 100);
    rgb[0] = 10; // top-left pixel: red 10, green 20, blue 30
    rgb[1] = 20;
    rgb[2] = 30;
    auto built = BuildBitmap24(5, 2, rgb);
    ASSERT_TRUE(built) << built.error().text;
    const std::vector<std::uint8_t>& file = built.value();
    ASSERT_EQ(file.size(), 86u);

    struct Field {
        std::size_t offset;
        std::uint32_t value;
    };
    for (const Field& field :
         {Field{kFileSizeOffset, 86}, Field{kPixelOffsetOffset, 54}, Field{kInfoSizeOffset, 40}, Field{kWidthOffset, 5},
          Field{kHeightOffset, 2}, Field{kCompressionOffset, 0}, Field{kImageSizeOffset, 32},
          Field{kXPelsPerMeterOffset, 3780}, Field{kYPelsPerMeterOffset, 3780}, Field{kClrUsedOffset, 0}}) {
        EXPECT_EQ(ReadLe32(file.data() + field.offset), field.value) << "offset " << field.offset;
    }
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(ReadLe16(file.data() + kPlanesOffset), 1);
    EXPECT_EQ(ReadLe16(file.data() + kBitCountOffset), 24);

    // The top row is stored last: its first pixel starts the second stored row.
    EXPECT_EQ(file[54 + 16], 30);
    EXPECT_EQ(file[54 + 17], 20);
    EXPECT_EQ(file[54 + 18], 10);
    EXPECT_EQ(file[54 + 15], 0); // each row ends with one zero byte
    EXPECT_EQ(file[85], 0);

    // Read back for display, the picture is the input with red and blue exchanged.
    auto shown = DecodeBitmapFile(file);
    ASSERT_TRUE(shown) << shown.error().text;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        EXPECT_EQ(shown.value().pixels[i], rgb[i + 2]);
        EXPECT_EQ(shown.value().pixels[i + 1], rgb[i + 1]);
        EXPECT_EQ(shown.value().pixels[i + 2], rgb[i]);
    }
}

TEST(BuildBitmap24, RefusesEmptyPicturesAndRowsShorterThanTheSize) {
    const std::vector<std::uint8_t> rgb(12, 0);
    EXPECT_TRUE(BuildBitmap24(2, 2, rgb));
    EXPECT_FALSE(BuildBitmap24(2, 3, rgb));
    EXPECT_FALSE(BuildBitmap24(0, 2, rgb));
    EXPECT_FALSE(BuildBitmap24(2, -2, rgb));
    EXPECT_EQ(PelsPerMeter(120), 4724u);
}

} // namespace
} // namespace zanto::offline
