// Windows has one kind of session: the screen device context reads every monitor.
#include "platform/gdi_screen.h"
#include "platform/session_screen.h"

namespace zanto::platform {

std::unique_ptr<ScreenSource> OpenSessionScreen(RestoreTokenStore) {
    if (std::unique_ptr<GdiScreen> screen = GdiScreen::Open()) {
        return screen;
    }
    return std::make_unique<UnreadableScreen>();
}

} // namespace zanto::platform
