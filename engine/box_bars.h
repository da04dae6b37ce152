// Full-width and full-height bars of a refitted stroke mask.
#pragma once

#include "engine/box_features.h"

#include <cstdint>

namespace zanto::engine {

// hBarPos, barTop, barBottom, barThick from rowInkPct.
void MeasureHorizontalBar(int32_t h, NoBoxFeatures& f);
// vBar, vBarLeft, vBarWidth, vBarPct from colInk and the bulge flags.
void MeasureVerticalBar(int32_t w, int32_t h, NoBoxFeatures& f);

} // namespace zanto::engine
