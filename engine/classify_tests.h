// Shape tests of the second pass. Each gives its digit or kBoxUndecided.
#pragma once

#include "engine/box_view.h"
#include "engine/classify_outcome.h"

#include <cstdint>

namespace zanto::engine {

// A thin upright stroke through the middle of the box: 1.
int32_t TestOne(const BoxView& box);
// Ink far right in the lower half: 5.
int32_t TestFive(const BoxView& box);
// Dense rows at the very top: 7.
int32_t TestSeven(const BoxView& box);
// Span centre right at two peaks with a dip between them: 3.
int32_t TestThree(const BoxView& box);
// Wide rows at top and bottom; where the span centre dips between them: 2 or 3.
int32_t TestTwoOrThree(const BoxView& box);
// Three shapes of a 4: a narrow lower stem right of centre, a crossbar near the bottom of
// an open top, a crossbar with a widening triangle above it.
int32_t TestFourStem(const BoxView& box);
int32_t TestFourCrossbar(const BoxView& box);
int32_t TestFourTriangle(const BoxView& box);
// A wide bottom bar under narrow rows leaning left: 2.
int32_t TestTwo(const BoxView& box);
// The last chance for an undecided box: 2 or 3.
int32_t TestLastChance(const BoxView& box);

} // namespace zanto::engine
