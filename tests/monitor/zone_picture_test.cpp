// Zone buffer sizes, picture comparison and the bicubic enlargement.
#include "monitor/zone_picture.h"

#include <gtest/gtest.h>

namespace zanto::monitor {
namespace {

TEST(ZonePicture, EnlargedSizeFollowsTheHeight) {
    struct Case {
        int width, height, enlargedWidth, enlargedHeight;
    };
    const Case cases[] = {
        {120, 16, 480, 64}, {120, 20, 360, 60}, {120, 40, 240, 80}, {120, 100, 60, 50}, {300, 97, 154, 49},
        {300, 161, 93, 49}, {300, 193, 77, 49}, {300, 200, 75, 50}, {120, 24, 360, 72}, {120, 50, 240, 100},
        {2, 200, 0, 50},    {300, 51, 294, 50}, {1, 1, 4, 4},
    };
    for (const Case& c : cases) {
        ZoneCapture zone;
        ASSERT_TRUE(PrepareZoneBuffers(zone, 10, 20, c.width, c.height));
        EXPECT_EQ(zone.enlargedWidth, c.enlargedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(zone.enlargedHeight, c.enlargedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(zone.enlarged.size(), static_cast<std::size_t>(c.enlargedWidth * c.enlargedHeight * 3));
        EXPECT_EQ(zone.byteCount, c.width * c.height * 3);
        EXPECT_EQ(zone.current.size(), static_cast<std::size_t>(zone.byteCount));
    }
}

TEST(ZonePicture, PrepareStartsWithZeroRecognisedAndRefusesBadSides) {
    ZoneCapture zone;
    ASSERT_TRUE(PrepareZoneBuffers(zone, 0, 0, 4, 4));
    zone.recognised.assign(zone.recognised.size(), 7);
    zone.enlargedFilled = true;
    ASSERT_TRUE(PrepareZoneBuffers(zone, -5, -6, 3, 2));
    EXPECT_EQ(zone.left, -5);
    EXPECT_EQ(zone.top, -6);
    EXPECT_EQ(zone.recognised, RgbRows(18, 0));
    EXPECT_FALSE(zone.enlargedFilled);

    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -100}, {maxPictureSide + 1, 5}, {2000000000, 2}}) {
        EXPECT_FALSE(PrepareZoneBuffers(zone, 0, 0, w, h)) << w << "x" << h;
    }
    EXPECT_EQ(zone.width, 3);
}

TEST(ZonePicture, OneDifferentByteMakesPicturesDifferent) {
    RgbRows a(300 * 200 * 3, 100);
    RgbRows b = a;
    EXPECT_TRUE(PicturesEqual(a, b));
    b[b.size() - 1] = 101;
    EXPECT_FALSE(PicturesEqual(a, b));
}

RgbRows Gradient(int w, int h) {
    RgbRows rows(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * w + x) * 3);
            rows[at] = static_cast<std::uint8_t>(x * 7 + y);
            rows[at + 1] = static_cast<std::uint8_t>(y * 11);
            rows[at + 2] = static_cast<std::uint8_t>((x * y) % 256);
        }
    }
    return rows;
}

TEST(ZonePicture, EnlargementMapsCornersOntoCorners) {
    ZoneCapture zone;
    ASSERT_TRUE(PrepareZoneBuffers(zone, 0, 0, 9, 16));
    zone.current = Gradient(9, 16);
    EnlargePicture(zone);
    EXPECT_TRUE(zone.enlargedFilled);
    ASSERT_EQ(zone.enlargedWidth, 36);
    ASSERT_EQ(zone.enlargedHeight, 64);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(zone.enlarged[static_cast<std::size_t>(c)], zone.current[static_cast<std::size_t>(c)]);
    }
    // The bottom-right corner maps onto the last input pixel as well.
    const std::size_t lastOut = zone.enlarged.size() - 3;
    const std::size_t lastIn = zone.current.size() - 3;
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(zone.enlarged[lastOut + static_cast<std::size_t>(c)],
                  zone.current[lastIn + static_cast<std::size_t>(c)]);
    }
}

TEST(ZonePicture, EnlargementMatchesTheKernelBetweenPixels) {
    // A 4 x 4 picture whose red rises by 30 per column, enlarged to 16 x 16: output column j
    // lies at j / 5 input columns; the values are the kernel's weights worked out by hand
    // (near the left edge the four taps start at column 0, so they are not centred).
    RgbRows ramp(4 * 4 * 3, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ramp[static_cast<std::size_t>((y * 4 + x) * 3)] = static_cast<std::uint8_t>(30 * x);
        }
    }
    RgbRows out;
    EnlargePicture(ramp, 4, 4, out, 16, 16);
    for (auto [column, red] : {std::pair{0, 0}, {2, 9}, {5, 30}, {7, 43}, {15, 90}}) {
        EXPECT_EQ(out[static_cast<std::size_t>(column * 3)], red) << column;
    }
    // A step from 0 to 255 after column 3, enlarged from 8 to 32 columns (rows alike, so
    // only the column weights count). The kernel overshoots on both sides of the step:
    //   column 11: fx = 77/31 = 2.484, taps 1..4 = 0, 0, 0, 255: 255 * K(1.516) = -30.8 -> 0
    //   column 16: fx = 112/31 = 3.613, taps 2..5 = 0, 0, 255, 255: 156.3 -> 156
    //   column 20: fx = 140/31 = 4.516, taps 3..6 = 0, 255, 255, 255: 285.8 -> 255
    // Unclamped, the first and last would wrap to 226 and 29.
    RgbRows step(8 * 4 * 3, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) {
            step[static_cast<std::size_t>((y * 8 + x) * 3)] = 255;
        }
    }
    EnlargePicture(step, 8, 4, out, 32, 16);
    for (auto [column, red] : {std::pair{11, 0}, {16, 156}, {20, 255}}) {
        for (int row : {0, 7, 15}) {
            EXPECT_EQ(out[static_cast<std::size_t>((row * 32 + column) * 3)], red) << column << "," << row;
        }
    }
}

TEST(ZonePicture, TinyPicturesEnlargeWithoutReadingOutside) {
    // Fewer than four rows or columns repeat the edge pixels (the sanitizers watch the reads).
    for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {3, 2}, {2, 3}, {1, 60}}) {
        const RgbRows in = Gradient(w, h);
        RgbRows out(5, 1);
        const PictureSize size = EnlargedSize(w, h);
        EnlargePicture(in, w, h, out, size.width, size.height);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(size.width * size.height * 3)) << w << "x" << h;
        if (!out.empty()) {
            EXPECT_EQ(out[0], in[0]) << w << "x" << h;
        }
    }
    // A zone too narrow for one enlarged column gives an empty picture, not a crash.
    RgbRows out;
    EnlargePicture(Gradient(2, 200), 2, 200, out, 0, 50);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace zanto::monitor
