// Held keys read from a real X server while xdotool holds them down.
#include "platform/keyboard_state.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace zanto::platform {
namespace {

// Returns 0 only when the command succeeded. A missing xdotool gives a nonzero status from the
// shell, which the test uses to skip.
int Xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str());
}

TEST(DesktopKeyboard, ReadsTheHeldCombination) {
    if (!std::getenv("DISPLAY") || Xdotool("version") != 0) {
        GTEST_SKIP() << "needs an X display and xdotool (run under scripts/session.sh)";
    }
    DesktopKeyboard keyboard;
    // A key already down would make the readings below meaningless, so nothing may be held at the
    // start.
    HeldKeys held = keyboard.Held();
    EXPECT_FALSE(held.shift || held.ctrl || held.alt || held.left);

    ASSERT_EQ(Xdotool("keydown shift keydown alt keydown Left"), 0);
    held = keyboard.Held();
    // The keys are released before the checks; held keeps the reading taken while they were down.
    Xdotool("keyup Left keyup alt keyup shift");
    EXPECT_TRUE(held.shift);
    EXPECT_TRUE(held.alt);
    EXPECT_TRUE(held.left);
    EXPECT_FALSE(held.ctrl);

    ASSERT_EQ(Xdotool("keydown ctrl"), 0);
    held = keyboard.Held();
    Xdotool("keyup ctrl");
    EXPECT_TRUE(held.ctrl);
    EXPECT_FALSE(held.shift);
    // A new reading after the release must no longer show the key.
    EXPECT_FALSE(keyboard.Held().ctrl);
}

TEST(DesktopKeyboard, NoDisplayReadsNothingHeld) {
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":987", 1);
    DesktopKeyboard keyboard;
    // The variable is put back before Held() is called, so the keyboard must go on reporting
    // nothing held although DISPLAY is restored.
    setenv("DISPLAY", display.c_str(), 1);
    const HeldKeys held = keyboard.Held();
    EXPECT_FALSE(held.shift || held.ctrl || held.alt || held.left);
}

} // namespace
} // namespace zanto::platform
