// Held keys and lock keys as this thread's input has them, with keys pressed through the
// system's own input queue (SendInput) into a window of the test.
#include "platform/keyboard_state.h"
#include "platform/lock_keys.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

namespace zanto::platform {
namespace {

// Sends key presses through SendInput to a focused window of the test and checks what
// DesktopKeyboard and DesktopLockKeys report. The thread's key state moves on as its messages are
// taken from the queue, so after a press the tests wait in PumpUntil, which alternates pumping
// with polling. The window must exist and hold the focus before the first press. Both tests undo
// their presses, by releasing the held keys or toggling the lock back, because the input goes to
// the real session.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A focused window receives the keys; its thread's key state follows the messages it reads.
class FocusedWindow {
public:
    FocusedWindow() {
        window_ = CreateWindowExW(0, L"STATIC", L"keys", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(window_);
        SetFocus(window_);
        PumpMessages();
    }
    ~FocusedWindow() { DestroyWindow(window_); }
    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;
    bool Focused() const { return GetFocus() == window_; }

private:
    HWND window_ = nullptr;
};

void Press(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// Pumps and polls up to 100 times with 20 ms between, so a key that does not arrive fails the test
// after about two seconds instead of hanging it.
template <typename Done>
bool PumpUntil(Done done) {
    for (int i = 0; i < 100; ++i) {
        PumpMessages();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(DesktopKeyboard, ReadsTheHeldCombination) {
    FocusedWindow window;
    ASSERT_TRUE(window.Focused());
    DesktopKeyboard keyboard;
    HeldKeys held = keyboard.Held();
    EXPECT_FALSE(held.shift || held.ctrl || held.alt || held.left);

    Press(VK_SHIFT, true);
    Press(VK_LEFT, true);
    EXPECT_TRUE(PumpUntil([&] { return keyboard.Held().left; }));
    // Taken before the releases, so the checks below describe the moment of holding. Shift was
    // sent before Left, so once Left shows, Shift has been read too.
    held = keyboard.Held();
    Press(VK_LEFT, false);
    Press(VK_SHIFT, false);
    EXPECT_TRUE(held.shift);
    EXPECT_FALSE(held.ctrl);
    EXPECT_FALSE(held.alt);

    Press(VK_CONTROL, true);
    EXPECT_TRUE(PumpUntil([&] { return keyboard.Held().ctrl; }));
    EXPECT_FALSE(keyboard.Held().shift);
    Press(VK_CONTROL, false);
    EXPECT_TRUE(PumpUntil([&] { return !keyboard.Held().ctrl; }));
}

TEST(DesktopLockKeys, FollowTheToggles) {
    FocusedWindow window;
    ASSERT_TRUE(window.Focused());
    DesktopLockKeys keys;
    const LockKeys before = keys.Read();
    Press(VK_CAPITAL, true);
    Press(VK_CAPITAL, false);
    // Compared with the state at the start, not with "on": Caps Lock may be on already.
    EXPECT_TRUE(PumpUntil([&] { return keys.Read().caps != before.caps; }));
    EXPECT_EQ(keys.Read().num, before.num);
    // A second full press toggles Caps Lock back to where the session had it.
    Press(VK_CAPITAL, true);
    Press(VK_CAPITAL, false);
    EXPECT_TRUE(PumpUntil([&] { return keys.Read().caps == before.caps; }));
}

} // namespace
} // namespace zanto::platform
