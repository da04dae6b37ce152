// Enclosed background of a stroke: finds up to two hole rows from the background inside
// the row spans, fills each hole from its row and tells closed holes from open bays.
#pragma once

#include "engine/box_features.h"
#include "engine/box_mask.h"

#include <cstdint>

namespace zanto::engine {

// One filled region of background.
struct HoleFill {
    bool seeded = false; // false: the row had no background between stroke pixels
    int32_t cells = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int64_t rowSum = 0; // sum of the rows of all cells
    bool top = false;   // the fill reached the box's first row, last row, first or last column
    bool bottom = false;
    bool left = false;
    bool right = false;
};

// Fills the hole through mask row `row` from its longest inner background gap, marking
// cells with `mark` in grid (which has the mask's size).
HoleFill FillHole(const BoxMask& mask, int32_t row, int32_t mark, BoxMask& grid);

// Sets holes, closedHoles and the hole1/hole2 features from the profiles of f and the
// mask. The hole grid is reallocated when the analysis runs.
void MeasureHoles(const BoxMask& mask, BoxMask& grid, NoBoxFeatures& f);

} // namespace zanto::engine
