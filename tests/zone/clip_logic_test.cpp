// The clip viewer's logic without a screen: tracker rectangle and handles, drags, the key
// table and the placement rule.
#include "zone/clip_keys.h"
#include "zone/clip_placement.h"
#include "zone/clip_tracker.h"
#include "zone/physical_pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace zanto::zone {
namespace {

TEST(ClipTracker, ZoomThreeRectangleAndDragBackToTheZone) {
    const ZoneRect zone{20, 20, 69, 39};
    // Each edge is multiplied by the zoom as it stands, the inclusive right and bottom included:
    // 69 * 3 = 207 and 39 * 3 = 117, not (69 + 1) * 3.
    EXPECT_EQ(TrackerRect(zone, 3), (ZoneRect{60, 60, 207, 117}));
    // Going back divides each edge on its own, so leftover pixels are dropped: 62 / 3 gives 20 and
    // 119 / 3 gives 39, while 210 / 3 reaches the next column, 70.
    EXPECT_EQ(ZoneFromTracker({61, 62, 210, 119}, 3), (ZoneRect{20, 20, 70, 39}));
    // Division truncates toward zero, also for an edge dragged left of the picture.
    EXPECT_EQ(ZoneFromTracker({-5, -1, 5, 2}, 3), (ZoneRect{-1, 0, 1, 0}));
}

TEST(ClipTracker, HandlesAndHitTesting) {
    // The side handles sit at the truncated middles: (60 + 207) / 2 = 133 across and (60 + 117) /
    // 2 = 88 down.
    const ZoneRect tracker{60, 60, 207, 117};
    struct Case {
        QPoint point;
        TrackerHit hit;
        // Narrower than the hit: a point may fall in a handle's square and still be too far from
        // the handle point itself. (61,59), one pixel off each way, counts; (55,55), five pixels
        // off, is a TopLeft hit only.
        bool onHandlePoint;
    };
    // A point on the border between two handles, such as (100,60), counts as Inside and so would
    // drag the whole rectangle. Ten pixels above the border, (100,50) hits nothing.
    const Case cases[] = {
        {{60, 60}, TrackerHit::TopLeft, true},   {{61, 59}, TrackerHit::TopLeft, true},
        {{55, 55}, TrackerHit::TopLeft, false},  {{133, 60}, TrackerHit::Top, true},
        {{207, 60}, TrackerHit::TopRight, true}, {{207, 88}, TrackerHit::Right, true},
        {{212, 90}, TrackerHit::Right, false},   {{207, 117}, TrackerHit::BottomRight, true},
        {{133, 118}, TrackerHit::Bottom, true},  {{60, 117}, TrackerHit::BottomLeft, true},
        {{59, 89}, TrackerHit::Left, true},      {{100, 100}, TrackerHit::Inside, false},
        {{100, 60}, TrackerHit::Inside, false},  {{100, 50}, TrackerHit::None, false},
        {{300, 300}, TrackerHit::None, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTracker(tracker, c.point), c.hit) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(OnHandlePoint(tracker, c.point), c.onHandlePoint) << c.point.x() << "," << c.point.y();
    }
    // Squares lie outside the rectangle, touching their handle point.
    const auto squares = HandleSquares(tracker);
    // QRect built from two points includes both corners, so each square is 7 pixels wide, here 54
    // to 60. Index 0 is the top-left handle and index 4 the bottom-right one.
    EXPECT_EQ(squares[0], QRect(QPoint(54, 54), QPoint(60, 60)));
    EXPECT_EQ(squares[4], QRect(QPoint(207, 117), QPoint(213, 123)));
}

TEST(ClipTracker, DragsMoveAHandleOrTheWholeRectangleAndCancelRestores) {
    const ZoneRect tracker{60, 60, 207, 117};
    TrackerDrag corner(tracker, TrackerHit::BottomRight, {207, 117});
    // The pointer went 3 right and 2 down from where it was pressed, and just the two edges
    // meeting at this corner follow: 207 + 3 and 117 + 2.
    EXPECT_EQ(corner.MoveTo({210, 119}), (ZoneRect{60, 60, 210, 119}));
    EXPECT_TRUE(corner.Changed());

    TrackerDrag whole(tracker, TrackerHit::Inside, {100, 100});
    // All four edges shift by the same (-10, 3), so the size is kept.
    EXPECT_EQ(whole.MoveTo({90, 103}), (ZoneRect{50, 63, 197, 120}));
    EXPECT_EQ(whole.Cancel(), tracker);
    EXPECT_FALSE(whole.Changed());

    // An edge may be carried past the opposite one.
    TrackerDrag left(tracker, TrackerHit::Left, {60, 88});
    // The result is not normalised: left 250 stays greater than right 207, so code that takes a
    // rectangle from a drag must cope with swapped edges.
    EXPECT_EQ(left.MoveTo({250, 88}), (ZoneRect{250, 60, 207, 117}));

    TrackerDrag top(tracker, TrackerHit::Top, {133, 60});
    EXPECT_EQ(top.MoveTo({400, 70}), (ZoneRect{60, 70, 207, 117})); // x is ignored by an edge handle
    EXPECT_EQ(top.MoveTo({133, 60}), tracker);
    // Changed compares with the rectangle at the start of the drag, so moving away and back counts
    // as no change.
    EXPECT_FALSE(top.Changed());
}

// The key table on a 90 x 60 picture.
TEST(ClipKeys, KeyTable) {
    struct Case {
        ZoneRect before;
        ZoneKey key;
        bool ctrl;
        ZoneRect after;
    };
    // Without Ctrl a key moves the left or top edge, with Ctrl the right or bottom one. The edge
    // stops at the picture's border or one pixel short of the opposite edge, so left < right and
    // top < bottom hold. The page keys move ten rows under the same limits: from bottom 30 with
    // top 20, Ctrl+PageUp would reach 20 and is held at 21.
    const Case cases[] = {
        {{20, 20, 69, 39}, ZoneKey::Left, false, {19, 20, 69, 39}},
        {{0, 20, 69, 39}, ZoneKey::Left, false, {0, 20, 69, 39}},
        {{20, 20, 69, 39}, ZoneKey::Left, true, {20, 20, 68, 39}},
        {{20, 20, 22, 39}, ZoneKey::Left, true, {20, 20, 21, 39}},
        {{20, 20, 21, 39}, ZoneKey::Left, true, {20, 20, 21, 39}},
        {{20, 20, 69, 39}, ZoneKey::Up, false, {20, 19, 69, 39}},
        {{20, 0, 69, 39}, ZoneKey::Up, false, {20, 0, 69, 39}},
        {{20, 20, 69, 22}, ZoneKey::Up, true, {20, 20, 69, 21}},
        {{20, 20, 69, 21}, ZoneKey::Up, true, {20, 20, 69, 21}},
        {{20, 20, 22, 39}, ZoneKey::Right, false, {21, 20, 22, 39}},
        {{21, 20, 22, 39}, ZoneKey::Right, false, {21, 20, 22, 39}}, // stops two pixels wide
        {{20, 20, 88, 39}, ZoneKey::Right, true, {20, 20, 89, 39}},
        {{20, 20, 89, 39}, ZoneKey::Right, true, {20, 20, 89, 39}}, // last column W - 1
        {{20, 37, 69, 39}, ZoneKey::Down, false, {20, 38, 69, 39}},
        {{20, 38, 69, 39}, ZoneKey::Down, false, {20, 38, 69, 39}},
        {{20, 20, 69, 58}, ZoneKey::Down, true, {20, 20, 69, 59}},
        {{20, 20, 69, 59}, ZoneKey::Down, true, {20, 20, 69, 59}}, // last row H - 1
        {{20, 7, 69, 39}, ZoneKey::PageUp, false, {20, 0, 69, 39}},
        {{20, 10, 69, 39}, ZoneKey::PageUp, false, {20, 0, 69, 39}},
        {{20, 11, 69, 39}, ZoneKey::PageUp, false, {20, 1, 69, 39}},
        {{20, 0, 69, 5}, ZoneKey::PageDown, false, {20, 4, 69, 5}},
        {{20, 0, 69, 11}, ZoneKey::PageDown, false, {20, 10, 69, 11}},
        {{20, 0, 69, 10}, ZoneKey::PageDown, false, {20, 9, 69, 10}},
        {{20, 20, 69, 39}, ZoneKey::PageUp, true, {20, 20, 69, 29}},
        {{20, 20, 69, 30}, ZoneKey::PageUp, true, {20, 20, 69, 21}},
        {{20, 20, 69, 39}, ZoneKey::PageDown, true, {20, 20, 69, 49}},
        {{20, 20, 69, 50}, ZoneKey::PageDown, true, {20, 20, 69, 59}},
    };
    for (const Case& c : cases) {
        // ApplyZoneKey changes the zone in place, so it works on a copy and the message can still
        // print the starting edges.
        ZoneRect zone = c.before;
        ApplyZoneKey(zone, c.key, c.ctrl, 90, 60);
        EXPECT_EQ(zone, c.after) << "key " << static_cast<int>(c.key) << " ctrl " << c.ctrl << " from " << c.before.left
                                 << "," << c.before.top << "," << c.before.right << "," << c.before.bottom;
    }
    EXPECT_EQ(ZoneKeyFromQt(Qt::Key_PageDown), ZoneKey::PageDown);
    // A key outside the table gives no value instead of a default, which lets the caller tell it
    // from a zone key.
    EXPECT_FALSE(ZoneKeyFromQt(Qt::Key_Escape).has_value());
}

TEST(ClipPlacement, CentreOfTheMainWindowPulledBackAtTheEdges) {
    // The same input is reused to the end of the test with a few fields changed, so every later
    // step depends on the sizes set here.
    PlacementInput in;
    in.current = QSize(240, 160);
    in.captureWidth = 400;
    in.captureHeight = 100;
    in.captionHeight = 20;
    in.primaryScreen = QSize(1024, 768);
    in.virtualDesktop = QSize(1024, 768);
    // The main window's centre becomes the viewer's top-left corner, not its centre.
    in.mainCentre = QPoint(300, 200);
    // 400 * 5 / 4 = 500 wide; the current height 160 beats 20 + 125.
    EXPECT_EQ(PlaceClipViewer(in), QRect(300, 200, 500, 160));

    in.mainCentre = QPoint(600, 700); // both limits reached: 1023 - 500 - 20, 767 - 160 - 20
    EXPECT_EQ(PlaceClipViewer(in), QRect(503, 587, 500, 160));

    // With a wider desktop the horizontal limit for a centre beyond the primary screen is 2047 -
    // 500 - 20 = 1527, so 1500 is left alone and 1800 is pulled back.
    in.virtualDesktop = QSize(2048, 768);
    in.mainCentre = QPoint(1500, 300); // on a monitor right of the primary one
    EXPECT_EQ(PlaceClipViewer(in), QRect(1500, 300, 500, 160));
    in.mainCentre = QPoint(1800, 300);
    EXPECT_EQ(PlaceClipViewer(in), QRect(2047 - 500 - 20, 300, 500, 160));
    in.mainCentre = QPoint(-300, 300); // left of the primary monitor
    // For a negative centre the limit is the primary screen's left edge: the viewer must end 20
    // pixels before column 0, which moves it from -300 to -521.
    EXPECT_EQ(PlaceClipViewer(in), QRect(-1 - 500 - 20, 300, 500, 160));
}

TEST(PhysicalPixels, ScaledScreensKeepTheirOriginAndMultiplyTheRest) {
    // In logical pixels there is a gap from 512 to 1023; doubling the first screen to 1024 x 768
    // closes it, so the two screens touch in physical pixels.
    const std::vector<ScreenScale> screens = {{QRect(0, 0, 512, 384), 2.0}, {QRect(1024, 0, 800, 600), 1.0}};
    EXPECT_EQ(PhysicalDesktop(screens), QRect(0, 0, 1824, 768));
    EXPECT_EQ(ToPhysical(QPointF(100.5, 20), screens), QPoint(201, 40));
    // Only the distance from the screen's origin is scaled: 1024 + (1100 - 1024) * 1.0 = 1100.
    EXPECT_EQ(ToPhysical(QPointF(1100, 20), screens), QPoint(1100, 20));
    // The half pixel survives the way back, 201 / 2.0 = 100.5, which is why the logical side uses
    // QPointF.
    EXPECT_EQ(ToLogical(QPoint(201, 40), screens), QPointF(100.5, 20));
    EXPECT_EQ(ToLogical(QPoint(1100, 20), screens), QPointF(1100, 20));
}

} // namespace
} // namespace zanto::zone
