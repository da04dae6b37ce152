// Windows: the messages Qt hands over as "windows_generic_MSG".
#include "platform/native_event.h"
#include "platform/wide_text.h"

#include <windows.h>

namespace zanto::platform {

namespace {

const MSG* WindowMessage(const QByteArray& eventType, const void* message) {
    return eventType == "windows_generic_MSG" && message ? static_cast<const MSG*>(message) : nullptr;
}

} // namespace

WindowId MappedWindow(const QByteArray& eventType, const void* message) {
    // After the window is on the screen, as X11's MapNotify: taken down while it is still being
    // shown, it would be shown all the same.
    const MSG* msg = WindowMessage(eventType, message);
    if (!msg || msg->message != WM_WINDOWPOSCHANGED) {
        return 0;
    }
    const auto* position = reinterpret_cast<const WINDOWPOS*>(msg->lParam);
    if (!position || (position->flags & SWP_SHOWWINDOW) == 0) {
        return 0;
    }
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(msg->hwnd));
}

bool IsWakeMessage(const QByteArray& eventType, const void* message) {
    const MSG* msg = WindowMessage(eventType, message);
    if (!msg) {
        return false;
    }
    // Registered names give the same number in every process of the session.
    static const UINT wake = RegisterWindowMessageW(WideFromUtf8(kWakeMessageName).c_str());
    return wake != 0 && msg->message == wake;
}

} // namespace zanto::platform
