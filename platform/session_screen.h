// The screen source for this session: X11 capture in an X11 session, the desktop portal in a
// Wayland session (whether this program runs natively there or through Xwayland), the screen
// device context on Windows.
#pragma once

#include "platform/portal_screen.h"
#include "platform/screen_source.h"

#include <memory>

namespace zanto::platform {

// Never null: without a readable screen it is not Available and every Prepare answers
// Unavailable.
std::unique_ptr<ScreenSource> OpenSessionScreen(RestoreTokenStore tokens);

// Stands in when there is no screen to read: every capture fails.
class UnreadableScreen final : public ScreenSource {
public:
    CaptureStatus CaptureZone(int, int, int, int, std::vector<std::uint8_t>&) override {
        return CaptureStatus::CopyFailed;
    }
    ScreenAccess Prepare() override { return ScreenAccess::Unavailable; }
    bool Available() const override { return false; }
};

} // namespace zanto::platform
