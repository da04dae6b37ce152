// Cuts a box down to its main stroke: the connected ink that crosses the box's middle row.
#pragma once

#include "engine/box_features.h"
#include "engine/box_mask.h"

#include <cstdint>

namespace zanto::engine {

struct RefitResult {
    int32_t middleRuns = 0; // stroke runs in the middle row
    bool trimmed = false;   // false: the geometry is unchanged
    int32_t dropLeft = 0;   // columns and rows cut away on each side
    int32_t dropRight = 0;
    int32_t dropTop = 0;
    int32_t dropBottom = 0;
};

// On entry mask holds the box's ink (non-zero = ink); on exit the main stroke as 1s, cut to
// its new size when trimmed. middleRow is the box row whose runs seed the stroke. The
// column sums and row sums of the trim go to features.colSum and features.rowSum.
RefitResult RefitStroke(BoxMask& mask, int32_t middleRow, NoBoxFeatures& features);

} // namespace zanto::engine
