// The screen this session gets: X11 capture where a display answers, and where nothing can
// be read a stand-in that says so without asking anyone.
#include "platform/session_screen.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zanto::platform {
namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SessionScreen, AnX11DisplayIsAvailableAndNoDisplayIsNot) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        GTEST_SKIP() << "needs an X display (run under scripts/session.sh)";
    }
    const std::string x11Display = display;
    const ScopedVariable noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable x11Session("XDG_SESSION_TYPE", "x11");
    struct Case {
        const char* display;
        bool available;
        ScreenAccess access;
        CaptureStatus capture;
    };
    const Case cases[] = {
        {x11Display.c_str(), true, ScreenAccess::Ready, CaptureStatus::Ok},
        {":987", false, ScreenAccess::Unavailable, CaptureStatus::CopyFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const ScopedVariable chosen("DISPLAY", c.display);
        const std::unique_ptr<ScreenSource> screen = OpenSessionScreen({});
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->Available(), c.available);
        EXPECT_EQ(screen->Prepare(), c.access);
        std::vector<std::uint8_t> rows;
        EXPECT_EQ(screen->CaptureZone(0, 0, 4, 4, rows), c.capture);
    }
}

} // namespace
} // namespace zanto::platform
