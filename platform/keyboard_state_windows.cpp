// Windows: the keys held as this thread's input has them (GetKeyState), which is the state
// when the message being handled was sent.
#include "platform/keyboard_state.h"

#include <windows.h>

namespace zanto::platform {

struct DesktopKeyboard::State {};

DesktopKeyboard::DesktopKeyboard() : state_(std::make_unique<State>()) {}

DesktopKeyboard::~DesktopKeyboard() = default;

HeldKeys DesktopKeyboard::Held() {
    auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    HeldKeys held;
    held.shift = down(VK_SHIFT);
    held.ctrl = down(VK_CONTROL);
    held.alt = down(VK_MENU);
    held.left = down(VK_LEFT);
    return held;
}

} // namespace zanto::platform
