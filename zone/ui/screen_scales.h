// The screens as Qt sees them, for converting between logical and physical pixels.
#pragma once

#include "zone/physical_pixels.h"

#include <vector>

namespace zanto::zone::ui {

std::vector<ScreenScale> ScreenScales();

} // namespace zanto::zone::ui
