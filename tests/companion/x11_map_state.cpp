/*
 * Asks the X server for one window's map state over a connection opened for that call alone, and
 * reports Gone when the window or the display cannot be reached.
 */
#include "x11_map_state.h"

#include <X11/Xlib.h>

namespace zanto::testing {

namespace {

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

MapState WindowMapState(std::uint32_t window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return MapState::Gone;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes{};
    MapState state = MapState::Gone;
    if (XGetWindowAttributes(display, window, &attributes)) {
        state = attributes.map_state == IsViewable     ? MapState::Viewable
                : attributes.map_state == IsUnviewable ? MapState::Unviewable
                                                       : MapState::Unmapped;
    }
    // Errors arrive asynchronously, so the queue is emptied while IgnoreError is still installed;
    // the previous handler could end the process.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return state;
}

} // namespace zanto::testing
