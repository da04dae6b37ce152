// Finding other programs' top-level windows by title and asking them to close, the way the
// monitoring program reaches its companions: on the X server, or with EnumWindows on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::platform {

// An X11 window id or a Windows window handle; both fit 32 bits and 0 means no window.
using WindowId = std::uint32_t;

// Every window with exactly this UTF-8 title, never-shown ones included. On X11 the title is
// `_NET_WM_NAME`, else `WM_NAME`, among the root window's descendants a few levels deep, so
// that windows inside a window manager's frame are found too; on Windows every top-level
// window. Empty when no X display can be opened. A window that disappears during the walk
// is skipped.
std::vector<WindowId> FindWindowsByTitle(std::string_view utf8Title);

// The window's title as UTF-8; empty when the window has none or does not exist.
std::string WindowTitle(WindowId window);

// Posts a close request to the window (WM_DELETE_WINDOW on X11, WM_CLOSE on Windows), which
// a Qt program turns into a close event. Does not wait for the window to close. False when no
// display can be opened or the window does not exist.
bool RequestWindowClose(WindowId window);

// The message that tells a window something is waiting for it: an X11 client message of
// this atom, or the Windows message registered under this name.
inline constexpr const char* kWakeMessageName = "_ZANTO_WAKE";

// Posts the wake message to the window; it reaches the program that made the window, shown
// or not. Does not wait for it to be handled. False when no display can be opened or the
// window does not exist.
bool PostWake(WindowId window);

// Takes the window off the screen (a no-op for a hidden one). False when the request failed.
bool UnmapWindow(WindowId window);

} // namespace zanto::platform
