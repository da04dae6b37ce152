/*
 * Opens its own X connection, puts up a window of one colour and returns once the server has drawn
 * it; the destructor gives back both if the display opened.
 */
#include "tests/support/x11_test_window.h"

#include <X11/Xlib.h>

namespace zanto::testing {

X11TestWindow::X11TestWindow(const char* displayName, int x, int y, int width, int height, unsigned long pixel) {
    display_ = XOpenDisplay(displayName);
    if (display_ == nullptr) {
        return;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel;
    // Keeps a window manager from moving or framing the window, so it lies exactly at (x, y).
    attributes.override_redirect = True;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWOverrideRedirect, &attributes);
    // Selected before mapping, or the Expose event awaited below could be missed.
    XSelectInput(display_, window_, ExposureMask);
    XMapRaised(display_, window_);
    XEvent event;
    XWindowEvent(display_, window_, ExposureMask, &event); // painted once it is exposed
    XClearWindow(display_, window_);
    XSync(display_, False);
}

X11TestWindow::~X11TestWindow() {
    if (display_ != nullptr) {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
}

} // namespace zanto::testing
