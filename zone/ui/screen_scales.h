// The screens as Qt sees them, for converting between logical and physical pixels, and
// whether the desktop is a Wayland session whose screen X11 cannot read.
#pragma once

#include "zone/physical_pixels.h"

#include <vector>

namespace zanto::zone::ui {

std::vector<ScreenScale> ScreenScales();

// True under a Wayland session (Qt on Wayland, or an X11 client run through XWayland).
bool WaylandSession();

} // namespace zanto::zone::ui
