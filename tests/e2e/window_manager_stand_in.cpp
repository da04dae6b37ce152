/*
 * Acts as window manager for iconising over an X connection of its own, separate from that of the
 * program under test. The constructor subscribes to events on the root window; waiting then drains
 * that queue and compares the window of the latest request with the one asked for. Iconify and
 * Restore change the window's mapping first and its WM_STATE second, then sync so that the server
 * has handled both on return. Without a display these calls do nothing and the wait returns false.
 */
#include "window_manager_stand_in.h"

#include "desktop_driver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zanto::testing {

WindowManagerStandIn::WindowManagerStandIn() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    changeState_ = XInternAtom(display_, "WM_CHANGE_STATE", False);
    wmState_ = XInternAtom(display_, "WM_STATE", False);
    // A request to iconise goes to the root with the structure and substructure masks:
    // every client listening for those there receives it, not only a window manager.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask | SubstructureNotifyMask);
    // The server has the event selection once this returns, so a request sent afterwards is not
    // missed.
    XSync(display_, False);
}

WindowManagerStandIn::~WindowManagerStandIn() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void WindowManagerStandIn::TakeEvents() {
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports an event.
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (event.type == ClientMessage && event.xclient.message_type == changeState_ &&
            event.xclient.data.l[0] == IconicState) {
            iconifyRequested_ = static_cast<platform::WindowId>(event.xclient.window);
        }
    }
}

bool WindowManagerStandIn::WaitForIconifyRequest(platform::WindowId window, int ms) {
    return ok() && PollUntil(
                       [&] {
                           TakeEvents();
                           return iconifyRequested_ == window;
                       },
                       ms);
}

void WindowManagerStandIn::SetState(platform::WindowId window, long state) {
    // Xlib takes format 32 data as an array of long, even where a long has 64 bits. The second
    // element is the icon window, here none.
    const long data[2] = {state, None};
    XChangeProperty(display_, window, wmState_, wmState_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data), 2);
}

void WindowManagerStandIn::Iconify(platform::WindowId window) {
    if (!ok()) {
        return;
    }
    XUnmapWindow(display_, window);
    SetState(window, IconicState);
    XSync(display_, False);
}

void WindowManagerStandIn::Restore(platform::WindowId window) {
    if (!ok()) {
        return;
    }
    XMapWindow(display_, window);
    SetState(window, NormalState);
    XSync(display_, False);
}

} // namespace zanto::testing
