// The shape tests of the second pass on drawn glyphs: each names its digit for the shape
// it looks for and stays undecided for a shape that lacks its mark.
#include "engine/classify_tests.h"
#include "second_pass_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace zanto::engine {
namespace {

using testing::Measure;
using testing::Picture;

// Expands (count, row) pairs from top to bottom into a picture. `MaskFrom` takes the width from
// the first row and indexes every row up to it, so all the rows given here need the same length.
Picture Repeat(std::initializer_list<std::pair<int, const char*>> parts) {
    Picture rows;
    for (const auto& [count, row] : parts) {
        rows.insert(rows.end(), static_cast<std::size_t>(count), row);
    }
    return rows;
}

// This glyph and the ones below are 10 columns by 16 rows, so their counts must add up to 16: here
// 2 + 4 + 2 + 6 + 2. The middle bar starts at column 3, leaving the left side empty between the
// top and bottom bars.
const Picture kThree =
    Repeat({{2, "##########"}, {4, "........##"}, {2, "...#######"}, {6, "........##"}, {2, "##########"}});
// The ink moves from the right edge to the left edge through two short steps in the middle, so the
// rows above the bottom bar lie on the left.
const Picture kTwo = Repeat(
    {{2, "##########"}, {4, "........##"}, {2, "....####.."}, {2, "..####...."}, {4, "##........"}, {2, "##########"}});
const Picture kSeven = Repeat({{1, "..########"}, {2, "##########"}, {13, "......###."}});
const Picture kOval = Repeat({{1, "..######.."},
                              {1, ".########."},
                              {1, "###....###"},
                              {10, "##......##"},
                              {1, "###....###"},
                              {1, ".########."},
                              {1, "..######.."}});
const Picture kStem = Picture(16, "....##....");
// The left leg ends at the crossbar on row 10, and only the right stem goes on below it.
// `kLeftFour` swaps this, with the lower stem on the left, to show that a crossbar alone is not
// enough.
const Picture kFour = Repeat({{10, "##....##.."}, {1, "##########"}, {5, "......##.."}});
const Picture kLeftFour = Repeat({{10, "..##....##"}, {1, "##########"}, {5, "..##......"}});

// A two-pixel stroke leaning from the top right to the bottom left.
Picture Leaning() {
    Picture rows;
    for (int r = 0; r < 16; ++r) {
        std::string row(10, '.');
        // The stroke shifts one column left every two rows: c is 8 on rows 0 and 1 and 1 on rows
        // 14 and 15. Since c + 1 is at most 9, both pixels stay inside the ten columns.
        const int c = 8 - r / 2;
        row[c] = row[c + 1] = '#';
        rows.push_back(row);
    }
    return rows;
}

struct ShapeCase {
    const char* name;
    std::function<int32_t(const BoxView&)> test;
    Picture glyph;
    int32_t expected;
};

class ShapeTests : public ::testing::TestWithParam<ShapeCase> {};

// Each test is asked alone, outside the cascade, so one glyph may satisfy several: `kThree` gives
// 3 in `TestThree` and 5 in `TestFive`, because its lower half has its ink on the right. Measuring
// uses the default stroke width of 2.
TEST_P(ShapeTests, NameTheirDigitOnlyForTheirShape) {
    const testing::MeasuredBox box = Measure(GetParam().glyph);
    EXPECT_EQ(GetParam().test(box.View()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeTests,
                         ::testing::Values(ShapeCase{"two3_dip_in_the_middle", TestTwoOrThree, kThree, 3},
                                           ShapeCase{"two3_steady_drift_left", TestTwoOrThree, kTwo, 2},
                                           ShapeCase{"two3_without_wide_rows", TestTwoOrThree, kStem, kBoxUndecided},
                                           ShapeCase{"two_bottom_bar_under_left_rows", TestTwo, kTwo, 2},
                                           ShapeCase{"two_bottom_bar_under_right_rows", TestTwo, kThree, kBoxUndecided},
                                           ShapeCase{"three_two_right_peaks", TestThree, kThree, 3},
                                           ShapeCase{"three_single_right_peak", TestThree, kTwo, kBoxUndecided},
                                           ShapeCase{"five_right_in_lower_half", TestFive, kThree, 5},
                                           ShapeCase{"five_left_in_lower_half", TestFive, kTwo, kBoxUndecided},
                                           ShapeCase{"seven_dense_top_rows", TestSeven, kSeven, 7},
                                           ShapeCase{"seven_no_dense_rows", TestSeven, kOval, kBoxUndecided},
                                           ShapeCase{"one_upright_stem", TestOne, kStem, 1},
                                           ShapeCase{"one_leaning_stroke", TestOne, Leaning(), kBoxUndecided},
                                           ShapeCase{"four_crossbar_over_right_stem", TestFourCrossbar, kFour, 4},
                                           ShapeCase{"four_crossbar_over_left_stem", TestFourCrossbar, kLeftFour,
                                                     kBoxUndecided}),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(TwoOrThree, FewerThanFourRowsBetweenTheWideRowsIsUndecided) {
    // t2 = 2 and b2 = 6: no three-row sums fit between them.
    const Picture squat = Repeat({{2, "##########"}, {5, "........##"}, {2, "##########"}});
    // The temporary measured box lives until the end of this full expression, so the view made
    // from it stays usable during the call.
    EXPECT_EQ(TestTwoOrThree(Measure(squat).View()), kBoxUndecided);
}

TEST(LastChance, ThinLeftSideWithAThreeDip) {
    testing::MeasuredBox box = Measure(kThree);
    EXPECT_EQ(TestLastChance(box.View()), 3);
    // Too narrow for its height: neither TWO3 nor TWO is asked.
    testing::MeasuredBox narrow = Measure(kThree);
    BoxView view = narrow.View();
    // Only the height in the view changes. The width stays 10, the stored ratio stays 62 and the
    // features still come from the 16-row glyph, so the different answer is due to the height
    // alone: 10 columns are now a quarter of it.
    view.h = 40;
    EXPECT_EQ(TestLastChance(view), kBoxUndecided);
}

} // namespace
} // namespace zanto::engine
