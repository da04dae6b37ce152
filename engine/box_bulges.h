// Sideways bulges of a stroke: where the smoothed row-centre profile swings right or left
// and comes back, high or low in the box.
#pragma once

#include "engine/box_features.h"

#include <cstdint>

namespace zanto::engine {

// Sets the four bulge flags from rowCentre and centreRange of a box of w*h pixels.
void MeasureBulges(int32_t w, int32_t h, NoBoxFeatures& f);

} // namespace zanto::engine
