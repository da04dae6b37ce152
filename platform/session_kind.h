// What kind of desktop session this program runs in.
#pragma once

namespace zanto::platform {

// True in a Wayland session: there the screen of other programs cannot be read through
// X11 (XWayland shows only the windows of X11 programs).
bool WaylandSession();

} // namespace zanto::platform
