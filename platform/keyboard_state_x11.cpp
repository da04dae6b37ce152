// Keys held down, from the X server's keymap (XQueryKeymap), on a connection of its own.
#include "platform/keyboard_state.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cstdlib>

namespace zanto::platform {

// Owns the connection: destroying the state closes it, if one was opened.
struct DesktopKeyboard::State {
    Display* display = nullptr;
    ~State() {
        if (display) {
            XCloseDisplay(display);
        }
    }
};

DesktopKeyboard::DesktopKeyboard() : state_(std::make_unique<State>()) {
    const char* name = std::getenv("DISPLAY");
    if (name && *name) {
        state_->display = XOpenDisplay(name);
    }
}

DesktopKeyboard::~DesktopKeyboard() = default;

HeldKeys DesktopKeyboard::Held() {
    HeldKeys held;
    if (!state_->display) {
        return held;
    }
    // One bit per keycode, 256 in all, which is why XQueryKeymap needs exactly 32 bytes.
    char keys[32] = {};
    XQueryKeymap(state_->display, keys);
    auto down = [&](KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(state_->display, symbol);
        // Keycode 50 is bit 2 of keys[6]. A symbol that no key carries gives code 0 and counts as
        // released, rather than testing the first bit of the map.
        return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    };
    // The keymap knows physical keys, not modifiers, so the left and right ones are asked
    // separately.
    held.shift = down(XK_Shift_L) || down(XK_Shift_R);
    held.ctrl = down(XK_Control_L) || down(XK_Control_R);
    held.alt = down(XK_Alt_L) || down(XK_Alt_R) || down(XK_Meta_L);
    held.left = down(XK_Left) || down(XK_KP_Left);
    return held;
}

} // namespace zanto::platform
