// Column statistics, segments, boundaries, the split and the right-end bar of the
// segmentation, on hand-made bands and small pictures.
#include "engine/bspline.h"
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

int32_t RecognizeCanvas(CNoRecog& engine, const Canvas& canvas) {
    engine.SetImageSize(canvas.width, canvas.height);
    engine.AllocPixels(canvas.width, canvas.height);
    return engine.RecognizeRaw(canvas.bytes.data(), canvas.bytes.size(), 3);
}

TEST(ColumnStatistics, RunsGapsAndTheMiddleRun) {
    const struct {
        const char* column;
        int32_t extent, inkCount, runCount, gapCount, midStart, midLen;
        std::vector<int32_t> runStarts, gapLens;
    } cases[] = {
        // Seven runs: only the first five are recorded.
        {"#.#.#.#.#.#.#.......", 13, 7, 5, 4, 2, 1, {0, 2, 4, 6, 8}, {1, 1, 1, 1}},
        {"..........#########.", 9, 9, 1, 0, 0, 0, {10}, {}},
        // A run that begins on the last row records only its start.
        {"...................#", 1, 1, 0, -1, 0, 0, {}, {}},
        {"###................#", 20, 4, 1, 0, 0, 0, {0}, {}},
        {"###...###.....######", 20, 12, 3, 2, 6, 3, {0, 6, 14}, {3, 5}},
        {"....................", 0, 0, 0, 0, 0, 0, {}, {}},
    };
    std::vector<std::string> cols;
    for (const auto& c : cases) {
        cols.emplace_back(c.column);
    }
    const auto engine = BandFromColumns(cols);
    for (std::size_t x = 0; x < cols.size(); ++x) {
        const auto& c = cases[x];
        const NoColumn& column = engine->columns[x];
        EXPECT_EQ(column.extent, c.extent) << c.column;
        EXPECT_EQ(column.inkCount, c.inkCount) << c.column;
        EXPECT_EQ(column.runCount, c.runCount) << c.column;
        EXPECT_EQ(column.gapCount, c.gapCount) << c.column;
        EXPECT_EQ(column.midStart, c.midStart) << c.column;
        EXPECT_EQ(column.midLen, c.midLen) << c.column;
        for (std::size_t k = 0; k < c.runStarts.size(); ++k) {
            EXPECT_EQ(column.runStart[k], c.runStarts[k]) << c.column << " run " << k;
        }
        for (std::size_t k = 0; k < c.gapLens.size(); ++k) {
            EXPECT_EQ(column.gapLen[k], c.gapLens[k]) << c.column << " gap " << k;
        }
    }
}

TEST(ColumnStatistics, MiddleRunsOfFewerThanFiveColumnsAreErased) {
    const std::string bar = "##...###...##";
    const std::string low = "##.......#.##"; // a middle run that does not meet `bar`'s
    const std::string none = "#############";
    // Columns 1-3: a streak of three; 5-11: a streak of seven; 12-13 two streaks of one
    // each, the last still open at the end.
    const auto engine = BandFromColumns({none, bar, bar, bar, none, bar, bar, bar, bar, bar, bar, bar, low, bar});
    const std::vector<int32_t> before = {0, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 1, 3};
    for (std::size_t x = 0; x < before.size(); ++x) {
        ASSERT_EQ(engine->columns[x].midLen, before[x]) << "column " << x;
    }
    engine->EraseShortMiddleRuns();
    const std::vector<int32_t> after = {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 0, 3};
    for (std::size_t x = 0; x < after.size(); ++x) {
        EXPECT_EQ(engine->columns[x].midLen, after[x]) << "column " << x;
    }
}

TEST(ProfileSpline, KeepsEndsAndFlatStretchesAndSpreadsASpike) {
    const std::vector<double> flat(12, 40.0);
    for (const double value : ClampedBSpline(flat)) {
        EXPECT_NEAR(value, 40.0, 1e-9);
    }
    std::vector<double> spike(12, 0.0);
    spike[6] = 60.0;
    spike[0] = 5.0;
    spike[11] = 7.0;
    const std::vector<double> smooth = ClampedBSpline(spike);
    ASSERT_EQ(smooth.size(), spike.size());
    EXPECT_EQ(smooth[0], 5.0);
    EXPECT_EQ(smooth[11], 7.0);
    double highest = 0.0;
    for (std::size_t j = 3; j < 9; ++j) {
        highest = std::max(highest, smooth[j]);
    }
    EXPECT_GT(highest, 20.0);
    EXPECT_LT(highest, 60.0);
    EXPECT_TRUE(ClampedBSpline({}).empty());
}

TEST(Segmentation, DigitAtTheLeftEdgeGivesNoCandidate) {
    Canvas canvas(130, 80);
    canvas.Digit(8, 0, 15, 26, 50, 6);
    canvas.Digit(3, 50, 15, 26, 50, 6);
    canvas.Digit(5, 90, 15, 26, 50, 6);
    auto engine = std::make_unique<CNoRecog>();
    ASSERT_EQ(RecognizeCanvas(*engine, canvas), 0);
    EXPECT_EQ(engine->segments[0].start, 0);
    EXPECT_EQ(engine->segments[0].flag, 0);
    ASSERT_EQ(engine->boxCount, 2);
    EXPECT_EQ(engine->digits[0], 3);
    EXPECT_EQ(engine->digits[1], 5);
}

TEST(Segmentation, OnlyTheFirstOverWideCandidateIsSplit) {
    // Two pairs of digits joined at their top and bottom bars, each pair one body wider
    // than the band is high.
    Canvas canvas(180, 80);
    for (const int32_t x : {10, 100}) {
        canvas.Digit(8, x, 15, 26, 50, 6);
        canvas.Digit(8, x + 30, 15, 26, 50, 6);
        canvas.Fill(x + 26, 15, 4, 6, testing::kBlack);
        canvas.Fill(x + 26, 59, 4, 6, testing::kBlack);
    }
    auto engine = std::make_unique<CNoRecog>();
    RecognizeCanvas(*engine, canvas);
    ASSERT_GE(engine->stageReached, RunStage::Segmented);
    EXPECT_EQ(engine->BandHeight(), 50);
    ASSERT_EQ(engine->segmentCount, 3);
    // The ink rises again at the first digit's right stroke, so the least-ink search
    // stops at its first column: mid - q = 37 - 7.
    EXPECT_EQ(engine->gaps[1].left, 30);
    EXPECT_EQ(engine->gaps[1].right, 30);
    EXPECT_EQ(engine->gaps[1].valid, 1);
    ASSERT_EQ(engine->charCount, 3);
    // Boundary 0 finds no inked column up to the body, so it stays on the last empty
    // column with the lowest smoothed extent.
    EXPECT_EQ(engine->chars[0].x0, 9);
    EXPECT_EQ(engine->chars[0].x1, 29);
    EXPECT_EQ(engine->chars[1].x0, 31);
    EXPECT_GE(engine->chars[2].charWidth, engine->BandHeight());
}

TEST(Segmentation, ThinSolidBarAtTheRightEndIsDroppedOnlyWhenItLeavesTheBand) {
    for (const bool frame : {true, false}) {
        Canvas canvas(130, 80);
        canvas.Digit(2, 10, 15, 26, 50, 6);
        canvas.Digit(5, 50, 15, 26, 50, 6);
        if (frame) {
            canvas.Fill(100, 5, 7, 70, testing::kBlack); // calm rows stay at the very top and bottom
        } else {
            canvas.Fill(100, 15, 7, 50, testing::kBlack);
        }
        auto engine = std::make_unique<CNoRecog>();
        ASSERT_EQ(RecognizeCanvas(*engine, canvas), 0) << "frame " << frame;
        EXPECT_EQ(engine->bandTop, 15);
        ASSERT_EQ(engine->boxCount, frame ? 2 : 3) << "frame " << frame;
        if (!frame) {
            EXPECT_EQ(engine->digits[2], 1);
        }
    }
}

TEST(Segmentation, BridgeBetweenCharactersIsSharedAtItsLowestColumns) {
    // Two 8s joined by a bar on their middle rows: the bridge columns 36..39 have extent
    // 6, smoothed to 17, 6, 6, 17. The boundary's lowest value is first found at 37 and
    // held by c = 2 columns; the left end steps one column right of the first inked column
    // met from 37 leftwards (37 itself), the right end one column left of the first inked
    // column met from 38 rightwards (38 itself), so the boundary holds no column.
    Canvas canvas(100, 80);
    canvas.Digit(8, 10, 15, 26, 50, 6);
    canvas.Digit(8, 40, 15, 26, 50, 6);
    canvas.Fill(36, 37, 4, 6, testing::kBlack);
    auto engine = std::make_unique<CNoRecog>();
    ASSERT_EQ(RecognizeCanvas(*engine, canvas), 0);
    ASSERT_EQ(engine->segmentCount, 2);
    EXPECT_EQ(engine->gaps[1].left, 38);
    EXPECT_EQ(engine->gaps[1].right, 37);
    ASSERT_EQ(engine->charCount, 2);
    EXPECT_EQ(engine->chars[0].x1, 37);
    EXPECT_EQ(engine->chars[1].x0, 38);
    EXPECT_EQ(engine->digits[0], 8);
    EXPECT_EQ(engine->digits[1], 8);
}

TEST(Segmentation, RefusesABandWithoutAStrokeWidth) {
    Canvas canvas(100, 80);
    canvas.Digit(2, 10, 15, 26, 50, 6);
    canvas.Digit(5, 50, 15, 26, 50, 6);
    auto engine = std::make_unique<CNoRecog>();
    ASSERT_EQ(RecognizeCanvas(*engine, canvas), 0);
    ASSERT_EQ(engine->SegmentChars(), 0);
    EXPECT_EQ(engine->boxCount, 2);
    engine->strokeWidth = 0;
    EXPECT_EQ(engine->SegmentChars(), -1);
    EXPECT_EQ(engine->boxCount, 0);
}

} // namespace
} // namespace zanto::engine
