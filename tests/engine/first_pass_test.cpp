// The first pass's own tests on hand-made columns (side bars, the 2-or-7 decision) and on
// drawn characters whose reading depends on where the peak column lands.
#include "engine/no_recog.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zanto::engine {
namespace {

using testing::BandFromColumns;
using testing::Canvas;

std::unique_ptr<CNoRecog> Recognized(const Canvas& canvas) {
    auto engine = std::make_unique<CNoRecog>();
    engine->SetImageSize(canvas.width, canvas.height);
    engine->AllocPixels(canvas.width, canvas.height);
    engine->RecognizeRaw(canvas.bytes.data(), canvas.bytes.size(), 3);
    return engine;
}

TEST(SideBar, StraightColumnsWithHalfTheBandInkedAreABar) {
    // Band of 10 rows, stroke width 3: a side is straight when at most one of its three
    // columns has a gap inside its extent, or the gaps add up to at most 6 rows; it is a
    // bar when it is straight and holds at least half of the band's ink.
    const struct {
        const char* name;
        std::vector<std::string> side;
        int32_t result;
    } cases[] = {
        {"three full columns", {"##########", "##########", "##########"}, 0},
        {"a gap in every column", {"###...####", "###...####", "###...####"}, 1},
        {"exactly half inked", {"#####.....", "#####.....", "#####....."}, 0},
        {"under half inked", {"####......", "####......", "####......"}, 1},
        {"small gaps in every column", {"#.########", "#.########", "##.#######"}, 0},
        {"one column with a wide gap", {"##########", "##########", "#.......##"}, 0},
        {"two columns with wide gaps", {"##########", "#.......##", "#.......##"}, 1},
    };
    const std::string empty(10, '.');
    for (const auto& c : cases) {
        // The side under test on the left of a candidate 0..5, mirrored on the right of 6..11.
        std::vector<std::string> cols = c.side;
        cols.insert(cols.end(), {empty, empty, empty, empty, empty, empty});
        cols.insert(cols.end(), c.side.rbegin(), c.side.rend());
        auto engine = BandFromColumns(cols);
        engine->strokeWidth = 3;
        NoCharRec left;
        left.x0 = 0;
        left.x1 = 5;
        NoCharRec right;
        right.x0 = 6;
        right.x1 = 11;
        EXPECT_EQ(engine->SideBar(left, Side::Left), c.result) << c.name;
        EXPECT_EQ(engine->SideBar(right, Side::Right), c.result) << c.name;
    }
}

TEST(TwoOrSeven, LastRecordedRunReachingNinetyPercentIsATwo) {
    // Column (peak + x1)/2 is column 0 here.
    const struct {
        const char* column;
        int32_t result;
    } cases[] = {
        {"....######", 2},  // ends on row 9 of 10: 90%
        {"...#####..", 7},  // ends on row 8: 80%
        {"##......##", 2},  // the last of two runs counts
        {"..........", -1}, // no run
        // Six runs in 11 rows: only five are recorded, the last of them ends on row 8.
        {"#.#.#.#.#.#", 7},
    };
    for (const auto& c : cases) {
        auto engine = BandFromColumns({c.column, std::string(std::string(c.column).size(), '.')});
        NoCharRec cand;
        cand.peak = 0;
        cand.x1 = 1;
        EXPECT_EQ(engine->TwoOrSeven(cand), c.result) << c.column;
    }
}

TEST(PeakColumn, EqualColumnSumsPutThePeakOnTheLeftColumnEvenInAFlag) {
    // A 1 with a flag at its top left and a foot: the flag, the stem and the foot make
    // every column from the flag to the stem span the whole band, so the three column
    // sums around the middle are equal and the first (left) one is taken. The peak then
    // lies in the flag, the candidate is not solid, and its upper region, open to the
    // left, goes to the 3-or-7 test, whose densities give 3.
    Canvas canvas(100, 80);
    canvas.Fill(30, 15, 6, 50, testing::kBlack); // stem
    canvas.Fill(20, 15, 10, 6, testing::kBlack); // flag
    canvas.Fill(20, 59, 26, 6, testing::kBlack); // foot
    canvas.Digit(8, 60, 15, 26, 50, 6);
    const auto engine = Recognized(canvas);
    ASSERT_EQ(engine->stageReached, RunStage::Classified);
    ASSERT_EQ(engine->charCount, 2);
    EXPECT_EQ(engine->segments[0].start, 20);
    EXPECT_EQ(engine->segments[0].end, 34);
    // am = 20, pe = 34, mid = 27; the sums at 26, 27 and 28 are all 150.
    const NoCharRec& one = engine->chars[0];
    EXPECT_EQ(one.peak, 26);
    EXPECT_EQ(one.solid, 0);
    EXPECT_EQ(one.upperShape, kShapeOpenLeft);
    EXPECT_EQ(one.holeCount, 1);
    EXPECT_EQ(one.digit, 3);
    EXPECT_EQ(engine->chars[1].digit, 8);
}

TEST(PeakColumn, SevenSegmentSevenHasOnlyItsRightStrokeAsBody) {
    // The top bar's columns stand at 12% of the band, far below 85% of the profile's
    // highest value, so the body is the right stroke alone: a solid candidate whose rows
    // between 40% and 80% of the band are a single stroke wide, which the 1-or-4 test
    // calls 1.
    Canvas canvas(96, 80);
    canvas.Digit(7, 10, 15, 26, 50, 6);
    canvas.Digit(8, 48, 15, 26, 50, 6);
    const auto engine = Recognized(canvas);
    ASSERT_EQ(engine->stageReached, RunStage::Classified);
    ASSERT_EQ(engine->charCount, 2);
    const NoCharRec& seven = engine->chars[0];
    EXPECT_EQ(seven.x0, 10);
    EXPECT_EQ(seven.x1, 35);
    EXPECT_GE(seven.bodyStart, 29);
    EXPECT_EQ(seven.solid, 1);
    EXPECT_EQ(seven.digit, 1);
}

} // namespace
} // namespace zanto::engine
