// The rule sets of the second-pass cascade, driven by feature values that show each rule.
#include "engine/classify_rules.h"

#include <functional>
#include <gtest/gtest.h>

namespace zanto::engine {
namespace {

// One row of the rule table: `set` writes the features that matter, `rules` is the rule set under
// test, and `expected` is a digit or `kBoxUndecided`. Features that `set` leaves alone keep the
// value `NoBoxFeatures` starts with.
struct RuleCase {
    const char* name;
    std::function<int32_t(const BoxView&)> rules;
    std::function<void(NoBoxFeatures&)> set;
    int32_t expected;
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, NameTheirDigit) {
    NoBoxFeatures f;
    GetParam().set(f);
    // The view is a box 10 wide and 16 high. Its last value is the width in percent of the height,
    // truncated: 10 * 100 / 16 = 62, the same formula the measured boxes use. No mask is drawn, so
    // the rules see only what `set` wrote.
    EXPECT_EQ(GetParam().rules(BoxView{f, 10, 16, 62}), GetParam().expected);
}

// One closed hole at mid height. Area and centre range are parameters because they trade off: area
// 22 gives 0 even with a range of 20, while area 20 gives 0 at range 12 and stays undecided at 13.
void CentredHole(NoBoxFeatures& f, int32_t area, int32_t centreRange) {
    f.closedHoles = f.holes = 1;
    f.hole1Closed = 1;
    f.hole1Pos = 50;
    f.hole1Height = 60;
    f.hole1Area = area;
    f.centreRange = centreRange;
}

// The lower hole is fixed at area 10 and height 20, so the upper one sets the proportion. An upper
// area of 25 with height 50 is 2.5 times the lower in both and still gives 8; raising either by
// one, to 26 or 51, gives 9.
void TwoHoles(NoBoxFeatures& f, int32_t upperArea, int32_t upperHeight) {
    f.closedHoles = f.holes = 2;
    f.hole1Pos = 75;
    f.hole2Pos = 25;
    f.hole1Area = upperArea;
    f.hole1Height = upperHeight;
    f.hole2Area = 10;
    f.hole2Height = 20;
}

// Each argument is a flag, left side first and high before low. The digit lies in the combination:
// left low with right high is used for 2, both on the right for 3, left high with right low for 5.
void Bulges(NoBoxFeatures& f, int32_t leftHigh, int32_t leftLow, int32_t rightHigh, int32_t rightLow) {
    f.leftBulgeHigh = leftHigh;
    f.leftBulgeLow = leftLow;
    f.rightBulgeHigh = rightHigh;
    f.rightBulgeLow = rightLow;
}

// A narrow middle and bottom; topSpanSw decides between 1 and 7.
void NarrowBelowTop(NoBoxFeatures& f, int32_t topSpanSw) {
    // Middle and bottom are equally narrow, and all three spreads start equal at 0.2, so a caller
    // that changes one of them makes that strip stand out.
    f.midSpanSw = f.botSpanSw = 100;
    f.midSpread = f.botSpread = f.topSpread = 0.2;
    f.topSpanSw = topSpanSw;
}

// Neighbouring cases often differ in a single value just across a threshold, so changing a number
// here can move a case to another rule. The case names become test names and must therefore be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        RuleCase{"centred_large_hole_is_0", RulesClosedHoles, [](NoBoxFeatures& f) { CentredHole(f, 22, 20); }, 0},
        RuleCase{"smaller_hole_needs_a_straight_centre", RulesClosedHoles,
                 [](NoBoxFeatures& f) { CentredHole(f, 20, 12); }, 0},
        RuleCase{"smaller_hole_with_a_wandering_centre", RulesClosedHoles,
                 [](NoBoxFeatures& f) { CentredHole(f, 20, 13); }, kBoxUndecided},
        RuleCase{"high_hole_without_bar_is_9", RulesClosedHoles,
                 [](NoBoxFeatures& f) {
                     CentredHole(f, 10, 20);
                     // This must follow `CentredHole`, which writes 50 to the position. At 65 the
                     // small hole counts as high.
                     f.hole1Pos = 65;
                 },
                 9},
        RuleCase{"high_hole_with_bar_is_4", RulesClosedHoles,
                 [](NoBoxFeatures& f) {
                     CentredHole(f, 10, 20);
                     f.hole1Pos = 65;
                     // The bar is the only difference from the case for 9 above.
                     f.vBar = 1;
                 },
                 4},
        RuleCase{"closed_low_hole_under_open_bay_is_6", RulesClosedHoles,
                 [](NoBoxFeatures& f) {
                     // Two holes with only one closed: the second, at position 30, is the closed
                     // one, and the first stays open with its right flag set.
                     f.closedHoles = 1;
                     f.holes = 2;
                     f.hole2Closed = 1;
                     f.hole2Pos = 30;
                     f.hole1Right = 1;
                 },
                 6},
        RuleCase{"two_similar_holes_are_8", RulesClosedHoles, [](NoBoxFeatures& f) { TwoHoles(f, 25, 50); }, 8},
        RuleCase{"upper_hole_much_larger_is_9", RulesClosedHoles, [](NoBoxFeatures& f) { TwoHoles(f, 26, 50); }, 9},
        RuleCase{"upper_hole_much_taller_is_9", RulesClosedHoles, [](NoBoxFeatures& f) { TwoHoles(f, 25, 51); }, 9},
        RuleCase{"bulge_right_high_left_low_narrow_middle_is_2", RulesStrips,
                 [](NoBoxFeatures& f) {
                     Bulges(f, 0, 1, 1, 0);
                     f.midSpanSw = 120;
                     f.midSpread = 0.3;
                 },
                 2},
        RuleCase{"bulges_right_with_heavy_right_side_is_3", RulesStrips,
                 [](NoBoxFeatures& f) {
                     Bulges(f, 0, 0, 1, 1);
                     f.leftDens = 20;
                     // The right side is 1.5 times as dense as the left, 30 against 20, which goes
                     // with both bulges on the right.
                     f.rightDens = 30;
                     f.midSpanSw = 200;
                     f.midSpread = 0.3;
                 },
                 3},
        RuleCase{"strips_skip_a_closed_hole", RulesStrips,
                 [](NoBoxFeatures& f) {
                     NarrowBelowTop(f, 100);
                     // The strips are narrow as in the cases for 1 and 7 below, but a closed hole
                     // keeps this rule set from deciding.
                     f.closedHoles = 1;
                 },
                 kBoxUndecided},
        RuleCase{"narrow_everywhere_is_1", RulesStrips, [](NoBoxFeatures& f) { NarrowBelowTop(f, 135); }, 1},
        RuleCase{"top_bar_over_narrow_stem_is_7", RulesStrips,
                 [](NoBoxFeatures& f) {
                     NarrowBelowTop(f, 100);
                     // The top is no wider than the stem, 100 for both, so the bar position and
                     // not the width brings out the 7.
                     f.hBarPos = 1;
                 },
                 7},
        RuleCase{"very_wide_top_is_7", RulesStrips, [](NoBoxFeatures& f) { NarrowBelowTop(f, 250); }, 7},
        RuleCase{"wide_top_with_spread_top_rows_is_7", RulesStrips,
                 [](NoBoxFeatures& f) {
                     NarrowBelowTop(f, 200);
                     // Overrides the helper's 0.2 for middle and bottom only. The top spread stays
                     // at 0.2, twice theirs, and with that a top of 200 is enough, below the 250
                     // of the case before.
                     f.midSpread = f.botSpread = 0.1;
                 },
                 7},
        RuleCase{"bulges_left_high_right_low_is_5", RulesBulges, [](NoBoxFeatures& f) { Bulges(f, 1, 0, 0, 1); }, 5},
        RuleCase{"bulges_right_with_thin_left_is_3", RulesBulges,
                 [](NoBoxFeatures& f) {
                     Bulges(f, 0, 0, 1, 1);
                     f.leftDens = 10;
                     // Just over twice the left density: 21 against 10.
                     f.rightDens = 21;
                     f.leftSpread = 0.33;
                 },
                 3},
        RuleCase{"diagonal_middle_is_2", RulesBulges,
                 [](NoBoxFeatures& f) {
                     Bulges(f, 0, 1, 1, 0);
                     f.midSpread = 0.1;
                     f.midInkSw = 109;
                     f.leftRow = 30;
                     f.centreRow = 50;
                     // The strip rows rise from left to right, 30, 50, 56, with the last step
                     // being 6.
                     f.rightRow = 56;
                 },
                 2},
        RuleCase{"diagonal_middle_needs_rising_strips", RulesBulges,
                 [](NoBoxFeatures& f) {
                     Bulges(f, 0, 1, 1, 0);
                     f.midSpread = 0.1;
                     f.midInkSw = 109;
                     f.leftRow = 30;
                     f.centreRow = 50;
                     // Only this value differs from the case above. The last step shrinks from 6
                     // to 5, and the result falls from 2 to undecided.
                     f.rightRow = 55;
                 },
                 kBoxUndecided},
        RuleCase{"high_hole_wide_top_is_9", RulesOneHole,
                 [](NoBoxFeatures& f) {
                     f.closedHoles = f.holes = 1;
                     f.hole1Pos = 65;
                     // The top is wider than the bottom, 80 against 60, and the hole sits high at
                     // 65. The case for 6 below mirrors this with a low hole and a wider bottom.
                     f.topSpan = 80;
                     f.botSpan = 60;
                     f.midSpan = 100;
                 },
                 9},
        RuleCase{"low_hole_wide_bottom_is_6", RulesOneHole,
                 [](NoBoxFeatures& f) {
                     f.closedHoles = f.holes = 1;
                     f.hole1Pos = 30;
                     f.topSpan = 50;
                     f.botSpan = 70;
                     f.midSpan = 97;
                 },
                 6},
        RuleCase{"hole_over_widening_with_bar_is_4", RulesOneHole,
                 [](NoBoxFeatures& f) {
                     f.closedHoles = f.holes = 1;
                     f.hole1Pos = 70;
                     f.vBar = 1;
                     f.topSpan = 50;
                     f.botSpan = 50;
                     // The middle is 1.3 times as wide as top and bottom, 65 against 50.
                     f.midSpan = 65;
                 },
                 4},
        RuleCase{"right_exit_then_left_bottom_is_2", RulesTopRight, [](NoBoxFeatures& f) { f.botShape = 1; }, 2},
        RuleCase{"right_exit_then_centred_bottom_is_6", RulesTopRight, [](NoBoxFeatures& f) { f.botShape = 3; }, 6},
        RuleCase{"right_exit_with_narrow_end_is_7", RulesTopRight,
                 [](NoBoxFeatures& f) {
                     f.lowEnd = 1;
                     f.midColSd = 0.19;
                 },
                 7},
        RuleCase{"right_exit_with_wide_middle", RulesTopRight,
                 [](NoBoxFeatures& f) {
                     f.lowEnd = 1;
                     // The limit is exclusive: 0.19 above still gives 7, 0.2 no longer does.
                     f.midColSd = 0.2;
                 },
                 kBoxUndecided}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zanto::engine
