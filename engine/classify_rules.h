// Rule sets of the second-pass cascade: each reads a measured box and names a digit or
// gives kBoxUndecided.
#pragma once

#include "engine/box_view.h"
#include "engine/classify_outcome.h"

#include <cstdint>

namespace zanto::engine {

// Boxes with at least one closed hole: 0, 4, 6, 8, 9.
int32_t RulesClosedHoles(const BoxView& box);
// Boxes without a closed hole, from the strip features: 1, 2, 3, 7.
int32_t RulesStrips(const BoxView& box);
// Boxes without a closed hole, from the bulges: 2, 3, 5.
int32_t RulesBulges(const BoxView& box);
// Second look at a box with one closed hole: 0, 4, 6, 9.
int32_t RulesOneHole(const BoxView& box);
// A stroke that leaves its top bar on the right: 2, 3, 6, 7.
int32_t RulesTopRight(const BoxView& box);

} // namespace zanto::engine
