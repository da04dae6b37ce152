// The checks before the clip viewer opens and the capture rectangle with its margins.
#include "zone/zone_candidate.h"

#include <gtest/gtest.h>

namespace zanto::zone {
namespace {

// Builds a candidate that has been through CheckOrder, which also fills in the width it was given
// as 0. A refused order is reported as a failure here, but the candidate is still returned.
ZoneCandidate Checked(int left, int top, int right, int bottom) {
    ZoneCandidate c{left, top, right, bottom, 0, 0};
    EXPECT_FALSE(CheckOrder(c).has_value());
    return c;
}

TEST(ZoneCandidate, FiftyByTwentyFarFromTheEdgesGetsTwentyPixelMargins) {
    // Edges are inclusive: 549 - 500 + 1 = 50 columns plus 20 on both sides make 90, and 20 rows
    // make 60. The zone in the result is relative to the capture's origin (480, 280).
    const ClipHandOver h = ClipCapture(Checked(500, 300, 549, 319), QRect(0, 0, 1024, 768));
    EXPECT_EQ(h.captureWidth, 90);
    EXPECT_EQ(h.captureHeight, 60);
    EXPECT_EQ(h.x0, 480);
    EXPECT_EQ(h.y0, 280);
    EXPECT_EQ(h.zone, (ZoneRect{20, 20, 69, 39}));
}

TEST(ZoneCandidate, MarginsGrowAboveOneHundredPixelsAndStopAtTheDesktopEdges) {
    struct Case {
        ZoneCandidate zone;
        QRect desktop;
        ClipHandOver expected;
    };
    const QRect screen(0, 0, 1024, 768);
    // Past 100 pixels the margin is 30, so 101 columns give 30 + 101 + 30 = 161. At a desktop edge
    // only the margin is cut, never the zone: left 5 leaves 5 columns before it, and the capture
    // runs from 0 to 60 + 20, 81 columns. The last row does the same with a negative desktop
    // origin, where -90 - 20 is held at -100.
    const Case cases[] = {
        {Checked(200, 200, 299, 299), screen, {180, 180, 140, 140, {20, 20, 119, 119}}}, // 100 wide
        {Checked(200, 200, 300, 300), screen, {170, 170, 161, 161, {30, 30, 130, 130}}}, // 101 wide
        {Checked(5, 10, 60, 30), screen, {0, 0, 81, 51, {5, 10, 60, 30}}},               // top-left
        {Checked(990, 740, 1023, 767), screen, {970, 720, 54, 48, {20, 20, 53, 47}}},    // bottom-right
        {Checked(-90, -40, -50, -10), QRect(-100, -50, 200, 100), {-100, -50, 71, 61, {10, 10, 50, 40}}},
    };
    for (const Case& c : cases) {
        const ClipHandOver h = ClipCapture(c.zone, c.desktop);
        EXPECT_EQ(h.x0, c.expected.x0) << c.zone.left;
        EXPECT_EQ(h.y0, c.expected.y0) << c.zone.left;
        EXPECT_EQ(h.captureWidth, c.expected.captureWidth) << c.zone.left;
        EXPECT_EQ(h.captureHeight, c.expected.captureHeight) << c.zone.left;
        EXPECT_EQ(h.zone, c.expected.zone) << c.zone.left;
    }
}

TEST(ZoneCandidate, ZoneMustLieInsideTheVirtualDesktop) {
    // The inclusive range is -1280 to 1023 across and 0 to 767 down; the accepted zones touch
    // these limits.
    const QRect desktop(-1280, 0, 2304, 768); // a second monitor left of the primary one
    EXPECT_FALSE(CheckInsideDesktop(Checked(1000, 700, 1023, 767), desktop).has_value());
    EXPECT_FALSE(CheckInsideDesktop(Checked(-1280, 0, -1200, 50), desktop).has_value());
    // Each zone crosses a different side by exactly one pixel.
    const ZoneCandidate outside[] = {Checked(1000, 700, 1024, 767), Checked(1000, 700, 1023, 768),
                                     Checked(-1281, 10, -1200, 50), Checked(10, -1, 50, 50)};
    for (const ZoneCandidate& c : outside) {
        const auto refusal = CheckInsideDesktop(c, desktop);
        // Stops the test before the refusal is dereferenced when there is none.
        ASSERT_TRUE(refusal.has_value()) << c.left << "," << c.top;
        EXPECT_EQ(refusal->text, QStringLiteral("設定したゾーンは仮想画面の範囲のはみ出しがあります"));
        EXPECT_EQ(refusal->caption, QStringLiteral("設定しなおしてください"));
    }
}

TEST(ZoneCandidate, OrderCheckSurvivesExtremeStoredEdges) {
    ZoneCandidate wide{INT32_MIN, 0, INT32_MAX, 10, 0, 0};
    EXPECT_FALSE(CheckOrder(wide).has_value());
    // The true width, INT32_MAX - INT32_MIN + 1 = 2^32, does not fit in 32 bits and is held at the
    // maximum.
    EXPECT_EQ(wide.width, INT32_MAX);
    EXPECT_TRUE(CheckInsideDesktop(wide, QRect(0, 0, 1024, 768)).has_value());
    // Top equal to bottom is refused, so a zone needs at least two rows.
    ZoneCandidate flat{0, 5, 10, 5, 0, 0};
    EXPECT_TRUE(CheckOrder(flat).has_value());
}

} // namespace
} // namespace zanto::zone
