/*
 * Compares Xlib's request serials to tell whether any are outstanding.
 */
#include "xlib_requests.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

namespace zanto::testing {

bool QtXlibRequestsAnswered() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    // Last processed 41 and next 42 leave none outstanding.
    return display != nullptr && LastKnownRequestProcessed(display) + 1 == NextRequest(display);
}

} // namespace zanto::testing
