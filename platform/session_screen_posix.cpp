#include "platform/session_kind.h"
#include "platform/session_screen.h"
#include "platform/x11_screen.h"

namespace zanto::platform {

std::unique_ptr<ScreenSource> OpenSessionScreen(RestoreTokenStore tokens) {
    // Xwayland shows only X11 programs' windows (and root-window reads fail): in a Wayland
    // session the portal is the one way to the screen.
    if (WaylandSession()) {
        return std::make_unique<PortalScreen>(std::move(tokens));
    }
    if (std::unique_ptr<X11Screen> screen = X11Screen::Open()) {
        return screen;
    }
    return std::make_unique<UnreadableScreen>();
}

} // namespace zanto::platform
