/*
 * Reads the mapped window's id from a native XCB event.
 */
#include "platform/x11_native_event.h"

#include <xcb/xcb.h>

namespace zanto::platform {

WindowId MappedWindow(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t" || !message) {
        return 0;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events a client sent with SendEvent; masked off, those count too.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
        return 0;
    }
    return static_cast<const xcb_map_notify_event_t*>(message)->window;
}

} // namespace zanto::platform
