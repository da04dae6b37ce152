// Shape features of a refitted stroke mask: profiles, holes, bars, strips, bulges and the
// shape of the stroke at a top or bottom bar.
#include "engine/box_bars.h"
#include "engine/box_bulges.h"
#include "engine/box_end_shape.h"
#include "engine/box_holes.h"
#include "second_pass_fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

namespace zanto::engine {
namespace {

using testing::Measure;
using testing::MeasuredBox;
using testing::Picture;

// 10 x 16 oval with one enclosed hole in rows 2..13.
const Picture kOval = {"..######..", ".########.", "###....###", "##......##", "##......##", "##......##",
                       "##......##", "##......##", "##......##", "##......##", "##......##", "##......##",
                       "##......##", "###....###", ".########.", "..######.."};

// 10 x 17: two rectangular holes separated by a three-row bar.
const Picture kTwoHoles = {"##########", "##########", "##......##", "##......##", "##......##", "##......##",
                           "##......##", "##########", "##########", "##########", "##......##", "##......##",
                           "##......##", "##......##", "##......##", "##########", "##########"};

// The oval with its right side broken in rows 6..9: the background reaches the border.
const Picture kOpenRing = {"..######..", ".########.", "###....###", "##......##", "##......##", "##......##",
                           "##........", "##........", "##........", "##........", "##......##", "##......##",
                           "##......##", "###....###", ".########.", "..######.."};

// The mask is 6 columns by 4 rows with 10 inked pixels. Percentages are cut down to whole numbers,
// not rounded: a row's centre is the mean of its zero-based inked columns over the width, so
// columns 0 and 1 give 0.5/6 = 8 and columns 0 and 5 give 2.5/6 = 41.
TEST(Profiles, RowAndWholeMaskValues) {
    const MeasuredBox box = Measure({"##....", "......", "#....#", "######"});
    const NoBoxFeatures& f = box.f;
    EXPECT_EQ(f.analysed, 1);
    EXPECT_EQ((std::vector<int32_t>{f.rowInk[0], f.rowInk[1], f.rowInk[2], f.rowInk[3]}),
              (std::vector<int32_t>{2, 0, 2, 6}));
    // The empty row keeps the centre of the row above it.
    EXPECT_EQ((std::vector<int32_t>{f.rowCentre[0], f.rowCentre[1], f.rowCentre[2], f.rowCentre[3]}),
              (std::vector<int32_t>{8, 8, 41, 41}));
    // A span runs from the first to the last inked column and includes the gap, so row 2 with only
    // two pixels spans 100%, while its ink count stays 2.
    EXPECT_EQ((std::vector<int32_t>{f.rowSpanPct[0], f.rowSpanPct[1], f.rowSpanPct[2], f.rowSpanPct[3]}),
              (std::vector<int32_t>{33, 0, 100, 100}));
    EXPECT_EQ(f.rowSpanCentre[2], 41);
    // The spread is the standard deviation of the inked columns divided by the width: 0.5 for
    // columns 0 and 1, 2.5 for columns 0 and 5.
    EXPECT_DOUBLE_EQ(f.rowSpread[0], 0.5 / 6);
    EXPECT_DOUBLE_EQ(f.rowSpread[2], 2.5 / 6);
    EXPECT_EQ((std::vector<int32_t>{f.colInk[0], f.colInk[1], f.colInk[2], f.colInk[5]}),
              (std::vector<int32_t>{3, 2, 1, 2}));
    // 10 of 24 pixels are inked, which gives 41.
    EXPECT_EQ(f.inkDensity, 41);
    // Vertical positions grow upwards: the ink's mean row is (2*0 + 2*2 + 6*3)/10 = 2.2, 55% of
    // the 4 rows from the top, and the expected value is 100 - 55.
    EXPECT_EQ(f.rowMean, 45);
    // The centres run from 8 to 41, a range of 33.
    EXPECT_EQ(f.centreRange, 33);
    EXPECT_EQ(f.spanMean, 47);
    // Horizontal positions count from the left: the mean column is 21/10 = 2.1, and 2.1/6 is 35%.
    EXPECT_EQ(f.colMean, 35);
}

// Both refusals must leave analysed at 0, because the same record is passed to both calls and
// checked at the end.
TEST(Profiles, EmptyOrOversizedMaskIsNotAnalysed) {
    NoBoxFeatures f;
    EXPECT_FALSE(MeasureProfiles(testing::MaskFrom({"...", "..."}), f));
    BoxMask huge;
    huge.Reset(kMaxBoxProfile + 1, 4);
    // One inked pixel makes sure that this mask is refused for its width, one more than the
    // profiles hold, and not for being empty.
    huge.Set(1, 1, 1);
    EXPECT_FALSE(MeasureProfiles(huge, f));
    EXPECT_EQ(f.analysed, 0);
}

// The hole has 4 pixels in rows 2 and 13 and 6 in each of the ten rows between, 68 in all. Its
// area is 68/160 = 42%, its height 12/16 = 75%, and its mean row 7.5 lies 46% down, so its
// position from the bottom is 100 - 46 = 54. The grid ends up holding exactly the filled pixels.
TEST(Holes, OneClosedHole) {
    MeasuredBox box = Measure(kOval);
    BoxMask grid;
    MeasureHoles(box.mask, grid, box.f);
    EXPECT_EQ(box.f.holes, 1);
    EXPECT_EQ(box.f.closedHoles, 1);
    EXPECT_EQ(box.f.hole1Closed, 1);
    EXPECT_EQ(box.f.hole1Area, 42);
    EXPECT_EQ(box.f.hole1Height, 75);
    EXPECT_EQ(box.f.hole1Pos, 54);
    EXPECT_EQ(grid.CountSet(), 68);
}

// Each hole is 5 rows of 6 pixels: 30/170 = 17% of the area and 5/17 = 29% of the height. The mean
// rows 4 and 12 lie 23% and 70% down, hence positions 77 and 30; the larger value is the upper
// hole.
TEST(Holes, TwoClosedHolesUpperFirst) {
    MeasuredBox box = Measure(kTwoHoles);
    BoxMask grid;
    MeasureHoles(box.mask, grid, box.f);
    EXPECT_EQ(box.f.holes, 2);
    EXPECT_EQ(box.f.closedHoles, 2);
    EXPECT_EQ(box.f.hole1Pos, 77);
    EXPECT_EQ(box.f.hole2Pos, 30);
    EXPECT_EQ(box.f.hole1Area, 17);
    EXPECT_EQ(box.f.hole1Height, 29);
    EXPECT_EQ(box.f.hole2Height, 29);
}

// The gap in rows 6..9 lets the fill run out to the right border. The fill is still described,
// with its open flag and the side it reached, but adds to neither hole count.
TEST(Holes, FillReachingTheBorderIsOpenAndNotCounted) {
    MeasuredBox box = Measure(kOpenRing);
    BoxMask grid;
    MeasureHoles(box.mask, grid, box.f);
    EXPECT_EQ(box.f.hole1Open, 1);
    EXPECT_EQ(box.f.hole1Right, 1);
    EXPECT_EQ(box.f.hole1Left, 0);
    EXPECT_EQ(box.f.closedHoles, 0);
    EXPECT_EQ(box.f.holes, 0);
}

// Neither row has ink on both sides of a gap, and 5 lies outside the 4 x 2 mask in either
// direction. A refused seed must not mark anything in the grid.
TEST(Holes, RowWithoutInnerGapCannotSeedAFill) {
    const BoxMask mask = testing::MaskFrom({"##..", "#..."});
    BoxMask grid;
    grid.Reset(4, 2);
    EXPECT_FALSE(FillHole(mask, 0, 1, grid).seeded);
    EXPECT_FALSE(FillHole(mask, 5, 1, grid).seeded);
    EXPECT_EQ(grid.CountSet(), 0);
}

struct HBarCase {
    Picture rows;
    int32_t pos;
};

class HorizontalBar : public ::testing::TestWithParam<HBarCase> {};

// The bar is found from the row profiles that Measure has already put into the features; the mask
// itself supplies only its height. The codes are 1 for a bar at the top, 2 in the middle, 3 at the
// bottom and 0 for none.
TEST_P(HorizontalBar, Position) {
    MeasuredBox box = Measure(GetParam().rows);
    MeasureHorizontalBar(box.mask.Height(), box.f);
    EXPECT_EQ(box.f.hBarPos, GetParam().pos);
}

// Rows outside the bar hold a stem of 2 pixels in 10, so that the full rows stand out against
// them. Each listed row must lie in 0..h-1, since the index is not range-checked.
Picture WithFullRows(int32_t h, std::initializer_list<int32_t> fullRows) {
    Picture rows(static_cast<std::size_t>(h), "....##....");
    for (int32_t r : fullRows) {
        rows[r] = "##########";
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Cases, HorizontalBar,
                         ::testing::Values(HBarCase{WithFullRows(16, {0, 1}), 1}, HBarCase{WithFullRows(16, {7, 8}), 2},
                                           HBarCase{WithFullRows(20, {18, 19}), 3},
                                           // One row of sixteen is too thin to count as a bar.
                                           HBarCase{WithFullRows(16, {7}), 0}, HBarCase{WithFullRows(16, {}), 0}));

// The run starts at column 4 of 8, half way across, and its width of 2 columns is 25% of the box.
TEST(VerticalBar, OneRunRightOfAThirdOfTheBox) {
    MeasuredBox box = Measure(Picture(16, "....##.."));
    MeasureVerticalBar(8, 16, box.f);
    EXPECT_EQ(box.f.vBar, 1);
    EXPECT_EQ(box.f.vBarLeft, 4);
    EXPECT_EQ(box.f.vBarWidth, 2);
    EXPECT_EQ(box.f.vBarPct, 25);
}

// In the third row the first run is dropped for reaching column 1, and the two that remain are
// still one too many. The second row's run starts at column 2 of 10, only 20% across.
TEST(VerticalBar, RejectedCases) {
    // A run that reaches column 1 is not counted; a run left of 35% is not a bar; two
    // runs are not one bar; a low bulge rules the bar out.
    for (const char* row : {"##......", "..##......", "##..##..##"}) {
        MeasuredBox box = Measure(Picture(16, row));
        MeasureVerticalBar(box.mask.Width(), 16, box.f);
        EXPECT_EQ(box.f.vBar, 0) << row;
    }
    MeasuredBox box = Measure(Picture(16, "....##.."));
    // The bulge flag is an input here: MeasureVerticalBar reads it from the record, so the bulges
    // have to be known before the bar is measured. The same picture without the flag is a bar.
    box.f.leftBulgeLow = 1;
    MeasureVerticalBar(8, 16, box.f);
    EXPECT_EQ(box.f.vBar, 0);
}

// With a remainder of 1 the middle part gets the extra column; with a remainder of 2 each side
// gets one, which keeps the split symmetrical. For 8 the sizes 3, 2, 3 put the starts at 0, 3 and
// 5.
TEST(Strips, SplitGivesTheRemainderToMiddleOrSides) {
    EXPECT_EQ(SplitInThree(6).size, (std::array<int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(SplitInThree(7).size, (std::array<int32_t, 3>{2, 3, 2}));
    EXPECT_EQ(SplitInThree(8).size, (std::array<int32_t, 3>{3, 2, 3}));
    EXPECT_EQ(SplitInThree(8).start, (std::array<int32_t, 3>{0, 3, 5}));
}

// The statuses separate a box too narrow for strips, here 5 columns at stroke width 2, from one
// that is wide enough but too low or has a side strip without ink.
TEST(Strips, StatusAndValues) {
    NoBoxFeatures f;
    EXPECT_EQ(MeasureStrips(testing::MaskFrom(Picture(9, "#####")), 2, f), StripStatus::Narrow);
    EXPECT_EQ(MeasureStrips(testing::MaskFrom(Picture(6, "######")), 2, f), StripStatus::NotComputed);
    Picture emptyRight(9, "###...");
    EXPECT_EQ(MeasureStrips(testing::MaskFrom(emptyRight), 2, f), StripStatus::NotComputed);

    ASSERT_EQ(MeasureStrips(testing::MaskFrom(Picture(9, "######")), 2, f), StripStatus::Computed);
    // Measure fills the strip values too, so they are read from its record. For solid ink the mean
    // row 4 of 9 gives 100 - 44 = 56, the mean column 2.5 of 6 gives 41, and the deviation of
    // columns 0..5 is 1.7078/6 = 0.28464. The values ending in Sw are percentages of the stroke
    // width: 6 columns over 2 is 300.
    MeasuredBox full = Measure(Picture(9, "######"));
    const NoBoxFeatures& g = full.f;
    EXPECT_EQ(g.leftDens, 100);
    EXPECT_EQ(g.midDens, 100);
    EXPECT_EQ(g.leftRow, 56);
    EXPECT_EQ(g.topCol, 41);
    EXPECT_NEAR(g.midColSd, 0.28464, 1e-5);
    EXPECT_EQ(g.midInkSw, 300);
    EXPECT_EQ(g.topSpan, 100);
    EXPECT_EQ(g.botSpanSw, 300);
    EXPECT_EQ(g.totalDens, 100);
}

// The profile is written by hand: the centre sits at 30, swings to 90 in rows 12..15 of 20 and
// returns to 40. centreRange is set to match, 90 - 30, because no profile measurement runs here.
TEST(Bulges, RightSwingLowInTheBoxThatComesBack) {
    NoBoxFeatures f;
    for (int32_t r = 0; r < 20; ++r) {
        f.rowCentre[r] = r < 12 ? 30 : (r < 16 ? 90 : 40);
    }
    f.centreRange = 60;
    MeasureBulges(10, 20, f);
    EXPECT_EQ(f.rightBulgeLow, 1);
    EXPECT_EQ(f.rightBulgeHigh + f.leftBulgeHigh + f.leftBulgeLow, 0);
    // The same profile in a box too narrow for bulges.
    MeasureBulges(6, 20, f);
    EXPECT_EQ(f.rightBulgeLow, 0);
}

const Picture kSevenTop = {"..########", "##########", "##########", "......###.", "......###.", "......###.",
                           "......###.", "......###.", "......###.", "......###.", "......###.", "......###.",
                           "......###.", "......###.", "......###.", "......###."};

// The bar is row 1, where the ink rises from 8 to 10 pixels. The stem below is centred on column 7
// of 10 for shape 2 and on column 2 for shape 1.
TEST(EndShape, StrokeLeavesTheTopBarOnTheRightOrLeft) {
    MeasuredBox seven = Measure(kSevenTop);
    const EndShape right = MeasureTopShape(seven.View());
    EXPECT_EQ(right.barRow, 1);
    EXPECT_EQ(right.endRow, 5);
    EXPECT_EQ(right.shape, 2);

    Picture leftStem = kSevenTop;
    for (std::size_t r = 3; r < leftStem.size(); ++r) {
        leftStem[r] = ".###......";
    }
    // The measured box is a temporary that lives until the end of this full expression, so its
    // view may be passed on but not kept.
    EXPECT_EQ(MeasureTopShape(Measure(leftStem).View()).shape, 1);
}

TEST(EndShape, AFullFirstRowLeavesNoRowToRiseAboveIt) {
    Picture top = kSevenTop;
    top[0] = "##########";
    EXPECT_EQ(MeasureTopShape(Measure(top).View()).barRow, -1);
}

// A column picture of `height` rows of `stroke`, with some rows replaced.
Picture Column(int32_t height, const std::string& stroke, std::initializer_list<std::pair<int32_t, std::string>> rows) {
    Picture out(static_cast<std::size_t>(height), stroke);
    for (const auto& [r, row] : rows) {
        out[static_cast<std::size_t>(r)] = row;
    }
    return out;
}

// Where narrower rows follow the bar, its lower row is reported (13 for rows 12 and 13); where it
// fills the last rows, its upper row is (18 for rows 18 and 19). The two crossbar cases differ
// only in rows 16..19: legs spanning the full width change shape 4 to 0 and clear lowEnd.
TEST(EndShape, BottomBarAndTheStrokeAboveIt) {
    const std::string full = "##########";
    struct Case {
        const char* name;
        Picture rows;
        int32_t barRow;
        int32_t shape;
        int32_t lowEnd;
    };
    const Case cases[] = {
        // The stroke rises from a low bar on the left, as a 2 meets its base.
        {"stroke on the left", Column(16, "##........", {{12, full}, {13, full}}), 13, 1, 1},
        // A bar in the last rows with the stroke leaving it on the right, as in a 3 or 5.
        {"stroke on the right", Column(20, "........##", {{18, full}, {19, full}}), 18, 2, 0},
        {"centred stem on a bottom bar", Column(16, "....##....", {{14, full}, {15, full}}), 14, 0, 0},
        // A bar well above the bottom over a narrow stem, as the crossbar of a 4.
        {"crossbar over a narrow stem", Column(20, "......##..", {{12, full}, {13, full}}), 13, 4, 1},
        {"crossbar over wide legs",
         Column(
             20, "......##..",
             {{12, full}, {13, full}, {16, "##......##"}, {17, "##......##"}, {18, "##......##"}, {19, "##......##"}}),
         13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EndShape bottom = MeasureBottomShape(Measure(c.rows).View());
        EXPECT_EQ(bottom.barRow, c.barRow);
        EXPECT_EQ(bottom.shape, c.shape);
        EXPECT_EQ(bottom.lowEnd, c.lowEnd);
    }
}

TEST(EndShape, BoxWiderThanTwiceItsHeightStaysInsideItsRows) {
    // w/2 reaches past the last row: the search stops at the box's last row.
    Picture rows = {"..##################", "####################", "####################", "..................##",
                    "..................##", "..................##", "..................##", "..................##"};
    // Half the width is 10, but the box has only rows 0..7.
    const EndShape top = MeasureTopShape(Measure(rows).View());
    EXPECT_EQ(top.barRow, 1);
    EXPECT_LE(top.endRow, 7);
}

} // namespace
} // namespace zanto::engine
