// Screen-cast frames from another process: a frame is kept only when every size it states fits
// what was offered and what is mapped, so a lying producer's frame is skipped, never read.
#include "platform/stream_frame.h"
#include "platform/stream_picture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace zanto::platform;

// A 3 x 2 frame with rows padded to 16 bytes, 8 bytes into a 48-byte buffer.
StreamFrameOffer Good() {
    // A row takes 3 * 4 = 12 bytes, padded to 16, so two rows fill the 32 bytes of size exactly.
    // The data ends at 8 + 32 = 40 of 48, which leaves 8 bytes spare: an offset of 16 still fits
    // and 17 does not.
    return {.width = 3, .height = 2, .stride = 16, .offset = 8, .size = 32, .maxsize = 48, .mapped = 48};
}

TEST(StreamFrame, AFrameIsPlacedOnlyWhenEverySizeFits) {
    struct Case {
        const char* what;
        StreamFrameOffer offer;
        bool fits;
    };
    // Changes a copy of Good(), so a case differs from a frame known to fit only in the fields it
    // names, and a wrong result points at those.
    const auto with = [](auto change) {
        StreamFrameOffer offer = Good();
        change(offer);
        return offer;
    };
    const Case cases[] = {
        {"as stated", Good(), true},
        {"rows left to the format", with([](auto& o) { o.stride = 0; }), true},
        {"the whole buffer", with([](auto& o) { o.offset = 16; }), true},
        // Four bytes claimed to be a row of 2^29 pixels: width * 4 wraps a 32-bit int to 0.
        {"a 2^29-pixel row in four bytes",
         {.width = 1 << 29, .height = 1, .stride = 0, .offset = 0, .size = 4, .maxsize = 4, .mapped = 4},
         false},
        {"a 2^30-pixel row", with([](auto& o) { o.width = 1 << 30; }), false},
        {"wider than offered", with([](auto& o) { o.width = maxStreamFrameSide + 1; }), false},
        {"taller than offered", with([](auto& o) { o.height = maxStreamFrameSide + 1; }), false},
        {"no width", with([](auto& o) { o.width = 0; }), false},
        {"no height", with([](auto& o) { o.height = 0; }), false},
        {"a negative stride", with([](auto& o) { o.stride = -16; }), false},
        {"rows shorter than their pixels", with([](auto& o) { o.stride = 11; }), false},
        {"rows longer than the buffer", with([](auto& o) { o.stride = 1 << 30; }), false},
        {"less valid data than rows", with([](auto& o) { o.size = 31; }), false},
        {"valid data beyond the buffer", with([](auto& o) { o.offset = 17; }), false},
        {"an offset that wraps 32 bits", with([](auto& o) { o.offset = 0xfffffff8u; }), false},
        {"an offset beyond the buffer", with([](auto& o) {
             // With no valid data, offset + size is 49, still one past the 48 mapped bytes.
             o.offset = 49;
             o.size = 0;
         }),
         false},
        {"a buffer larger than its mapping", with([](auto& o) { o.mapped = 47; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceStreamFrame(c.offer).has_value(), c.fits) << c.what;
    }
}

TEST(StreamFrame, AKeptFrameIsCopiedByZoneWithBlackBeyondItsEdge) {
    std::vector<std::uint8_t> buffer(48, 0xee);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Offset, then stride, then four bytes a pixel: (2, 1) lies at 8 + 16 + 8 = 32. The
            // fourth byte of each pixel and the row padding keep 0xee, so a copy that took them
            // for colour would show.
            std::uint8_t* pixel = &buffer[static_cast<std::size_t>(8 + y * 16 + x * 4)];
            // Blue changes with both column and row, so a pixel taken from the wrong place gives a
            // different number.
            pixel[0] = static_cast<std::uint8_t>(10 * x + y); // blue of BGRx
            pixel[1] = 0;
            pixel[2] = static_cast<std::uint8_t>(100 + y); // red
        }
    }
    const auto place = PlaceStreamFrame(Good());
    ASSERT_TRUE(place);
    // The masks are given as red, green, blue. Red in bits 16 to 23 is byte 2 of a little-endian
    // pixel, where the loop above put it.
    const auto bgrx = PixelLayout::For(32, {0x00ff0000u, 0x0000ff00u, 0x000000ffu});
    ASSERT_TRUE(bgrx);
    StreamPicture picture;
    picture.Keep(buffer.data(), *place, *bgrx);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    std::vector<std::uint8_t> zone;
    // The zone starts at the frame's last pixel, so only its top-left pixel is inside. The others
    // lie beyond the right edge, the bottom edge or both.
    ASSERT_EQ(picture.CopyZone(2, 1, 2, 2, zone), CaptureStatus::Ok);
    // The output is red first, three bytes a pixel: (2, 1) has red 100 + 1 and blue 10 * 2 + 1.
    // The nine zeros are the three pixels outside the frame.
    const std::vector<std::uint8_t> expected{101, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(zone.begin(), zone.begin() + 12), expected);
}

} // namespace
