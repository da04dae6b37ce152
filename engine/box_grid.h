// Second-pass layer of the engine: the stroke mask and hole grid of the box under
// examination, and the classification of every box the first pass left undecided.
#pragma once

#include "engine/box_mask.h"
#include "engine/classify_outcome.h"
#include "engine/no_data.h"
#include "engine/no_image.h"

#include <cstdint>

namespace zanto::engine {

// Result codes of a box that are not digits.
inline constexpr int32_t kCodeNotRecognised = -1;
inline constexpr int32_t kCodeTooSmall = -2;

// Intermediate values of the box under examination, cleared before each box.
struct BoxScratch {
    int32_t middleRow = 0;  // row of the box whose stroke runs seed the refit
    int32_t middleRuns = 0; // stroke runs found in that row
    int32_t dropLeft = 0;   // columns and rows the refit cut away
    int32_t dropRight = 0;
    int32_t dropTop = 0;
    int32_t dropBottom = 0;
    int32_t stripStatus = 0; // StripStatus of the strip measurement
    int32_t topBarRow = -1;  // bar row and end row of the top and bottom shape searches
    int32_t topEndRow = -1;
    int32_t botBarRow = -1;
    int32_t botEndRow = -1;
};

class CNoBoxGrid : public virtual CNoImage, public virtual CNoData {
public:
    // h rows of w + 1 cells each; replaced for every box examined.
    BoxMask strokeMask;
    BoxMask holeGrid;
    BoxScratch scratch;

    // Gives every box its result code; returns the number of boxes whose code is not
    // kCodeTooSmall.
    int32_t ClassifyBoxes();

    // One undecided box: a digit, kBoxUndecided or kBoxUnusable.
    int32_t JudgeBox(NoBox& box);
    // The main cascade, then the top-shape rules, of one box.
    int32_t MainCascade(NoBox& box);
    int32_t TopShapeRules(NoBox& box);
    // Loads the box's font ink into the stroke mask and cuts the box down to its main
    // stroke. False when nothing is left to measure.
    bool RefitBox(NoBox& box);
    // Last chance for a box the cascade left undecided: 2, 3 or kBoxUndecided.
    int32_t LastChance(const NoBox& box) const;
};

} // namespace zanto::engine
