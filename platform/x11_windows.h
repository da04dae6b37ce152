// Finding other programs' top-level windows by title on the X server and asking them
// to close, the way the monitoring program reaches its companions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::platform {

// An X11 window id; it fits 32 bits and 0 means no window.
using WindowId = std::uint32_t;

// Every window with exactly this UTF-8 title (`_NET_WM_NAME`, else `WM_NAME`) among the
// root window's descendants a few levels deep, unmapped ones included, so that windows
// inside a window manager's frame and never-shown windows are found alike. Empty when no
// X display can be opened. A window that disappears during the walk is skipped.
std::vector<WindowId> FindWindowsByTitle(std::string_view utf8Title);

// The window's title (`_NET_WM_NAME`, else `WM_NAME`) as UTF-8; empty when the window has
// none or does not exist.
std::string WindowTitle(WindowId window);

// Posts a WM_DELETE_WINDOW request to the window, which a Qt program turns into a close
// event. Does not wait for the window to close. False when no display can be opened or
// the window does not exist.
bool RequestWindowClose(WindowId window);

// The client message that tells a window something is waiting for it, under this atom name.
inline constexpr const char* kWakeAtomName = "_ZANTO_WAKE";

// Posts the wake message to the window; it reaches the program that made the window, shown
// or not. Does not wait for it to be handled. False when no display can be opened or the
// window does not exist.
bool PostWake(WindowId window);

// Unmaps the window (a no-op for an unmapped one). False when the request failed.
bool UnmapWindow(WindowId window);

} // namespace zanto::platform
