// The window manager's side of iconising and restoring, for an X server that has none:
// it notices a program's request to iconise (the ICCCM WM_CHANGE_STATE message to the
// root window) and answers iconise and restore as a window manager would, by unmapping
// or mapping the window and setting its WM_STATE.
#pragma once

#include "platform/x11_windows.h"

struct _XDisplay;

namespace zanto::testing {

class WindowManagerStandIn {
public:
    WindowManagerStandIn();
    ~WindowManagerStandIn();
    WindowManagerStandIn(const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

    bool ok() const { return display_ != nullptr; }

    // Waits up to `ms` for `window` to ask to be iconised; requests seen before count too.
    bool WaitForIconifyRequest(platform::WindowId window, int ms);

    void Iconify(platform::WindowId window);
    void Restore(platform::WindowId window);

private:
    void TakeEvents();
    void SetState(platform::WindowId window, long state);

    _XDisplay* display_ = nullptr;
    unsigned long changeState_ = 0; // atoms
    unsigned long wmState_ = 0;
    platform::WindowId iconifyRequested_ = 0;
};

} // namespace zanto::testing
