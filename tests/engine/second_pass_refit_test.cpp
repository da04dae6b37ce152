// The refit cuts a box down to the ink connected to its middle row and trims thin margins.
#include "engine/box_refit.h"
#include "second_pass_fixture.h"

#include <gtest/gtest.h>

namespace zanto::engine {
namespace {

using testing::MaskFrom;
using testing::Picture;
using testing::PictureFrom;

struct RefitCase {
    const char* name;
    Picture in;
    Picture out;
    bool trimmed;
    int32_t dropLeft, dropRight, dropTop, dropBottom;
};

class RefitTest : public ::testing::TestWithParam<RefitCase> {};

TEST_P(RefitTest, KeepsTheMainStrokeAndTrimsItsMargins) {
    const RefitCase& c = GetParam();
    BoxMask mask = MaskFrom(c.in);
    NoBoxFeatures features;
    const int32_t middle = (mask.Height() - 1) / 2;
    const RefitResult r = RefitStroke(mask, middle, features);
    EXPECT_EQ(PictureFrom(mask), c.out);
    EXPECT_EQ(r.trimmed, c.trimmed);
    EXPECT_EQ(r.dropLeft, c.dropLeft);
    EXPECT_EQ(r.dropRight, c.dropRight);
    EXPECT_EQ(r.dropTop, c.dropTop);
    EXPECT_EQ(r.dropBottom, c.dropBottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefitTest,
    ::testing::Values(
        // A speck and a short dash beside the stroke vanish; a one-pixel spur and a
        // one-pixel tail are trimmed away with their column and row.
        RefitCase{"specks_and_spurs",
                  {"#..####.....", "....###.....", "....###...#.", "....###...#.", "....###.....", "....###.....",
                   "....###.....", "....###.....", "....###.....", ".....#......"},
                  {"###", "###", "###", "###", "###", "###", "###", "###", "###"},
                  true,
                  4,
                  5,
                  0,
                  1},
        // Two strokes cross the middle row but never touch: the larger one stays.
        RefitCase{"larger_of_two_strokes",
                  {"......###", "......###", "##....###", "##....###", "##....###", "##....###", "##....###",
                   "##....###", "......###", "......###"},
                  {"###", "###", "###", "###", "###", "###", "###", "###", "###", "###"},
                  true,
                  6,
                  0,
                  0,
                  0},
        // Two legs joined by a bar above the middle row form one stroke.
        RefitCase{"legs_joined_above",
                  {"########", "########", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##"},
                  {"########", "########", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##"},
                  true,
                  0,
                  0,
                  0,
                  0},
        // Labels spread away from the middle row only: the pixel at the lower left, reached
        // only from the row above it, is dropped and its column becomes too thin to keep.
        RefitCase{"ink_reached_only_from_above",
                  {"..##", ".###", "####", "#.##", "..##", "..##", "..##", "..##", "..##", "..##"},
                  {".##", "###", "###", ".##", ".##", ".##", ".##", ".##", ".##", ".##"},
                  true,
                  1,
                  0,
                  0,
                  0},
        // More than five strokes in the middle row: only that row's runs stay and the
        // geometry is left alone.
        RefitCase{"six_runs_in_the_middle",
                  {"###########", "#.#.#.#.#.#", "#.#.#.#.#.#"},
                  {"...........", "#.#.#.#.#.#", "..........."},
                  false,
                  0,
                  0,
                  0,
                  0},
        // No ink in the middle row: nothing is left.
        RefitCase{"empty_middle_row", {"####", "....", "####"}, {"....", "....", "...."}, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<RefitCase>& p) { return std::string(p.param.name); });

TEST(RefitSums, RecordColumnSumsBeforeAndRowSumsAfterTheColumnTrim) {
    BoxMask mask = MaskFrom({".##.", "###.", ".##.", ".##."});
    NoBoxFeatures f;
    RefitStroke(mask, 1, f);
    EXPECT_EQ(f.colSum[0], 1);
    EXPECT_EQ(f.colSum[1], 4);
    EXPECT_EQ(f.colSum[3], 0);
    EXPECT_EQ(f.rowSum[1], 2); // the spur pixel of column 0 is gone
    EXPECT_EQ(PictureFrom(mask), (Picture{"##", "##", "##", "##"}));
}

} // namespace
} // namespace zanto::engine
