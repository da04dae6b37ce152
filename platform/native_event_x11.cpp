/*
 * Recognises two kinds of X11 event in what Qt hands over: a window being mapped, and the
 * program's own wake message. Both functions check Qt's event type name before they cast the
 * pointer, since the cast is valid only for xcb events.
 */
#include "platform/native_event.h"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace zanto::platform {

WindowId MappedWindow(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t" || !message) {
        return 0;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client with SendEvent. Masked off, 0x93 and 0x13 (19,
    // MapNotify) are treated alike.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
        return 0;
    }
    return static_cast<const xcb_map_notify_event_t*>(message)->window;
}

bool IsWakeMessage(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t" || !message) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    // Atoms belong to the server: the one display's value holds for the whole run.
    static const Atom wake = [] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            return Atom{None};
        }
        const Atom atom = XInternAtom(display, kWakeMessageName, False);
        XCloseDisplay(display);
        return atom;
    }();
    // With no atom nothing matches, and as the value is static the lookup is not tried again.
    return wake != None && static_cast<const xcb_client_message_event_t*>(message)->type == wake;
}

} // namespace zanto::platform
