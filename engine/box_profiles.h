// Row and column profiles of a refitted stroke mask and the whole-mask position and spread
// features derived from them.
#pragma once

#include "engine/box_features.h"
#include "engine/box_mask.h"

namespace zanto::engine {

// Fills the per-row profiles, colInk and the whole-mask scalars and sets `analysed`.
// False (nothing measured) when the mask holds no pixel or is larger than the profiles.
bool MeasureProfiles(const BoxMask& mask, NoBoxFeatures& f);

} // namespace zanto::engine
