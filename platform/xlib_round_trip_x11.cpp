/*
 * Syncs Qt's own Xlib display, returning early when there is no application or X11 display.
 */
#include "platform/xlib_round_trip.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

namespace zanto::platform {

void XlibRoundTrip() {
    auto* application = qGuiApp;
    if (application == nullptr) {
        return;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return;
    }
    // False leaves queued events in place instead of discarding them.
    XSync(x11->display(), False);
}

} // namespace zanto::platform
