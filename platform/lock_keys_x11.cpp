// The lock states as the keyboard's lights show them: XKB's named indicators.
#include "platform/lock_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <cstdlib>

namespace zanto::platform {

// The atoms are looked up once and kept beside the connection, so that a Read() has only the
// indicators to ask for.
struct DesktopLockKeys::State {
    Display* display = nullptr;
    Atom caps = None;
    Atom num = None;
    Atom scroll = None;
    ~State() {
        if (display) {
            XCloseDisplay(display);
        }
    }
};

DesktopLockKeys::DesktopLockKeys() : state_(std::make_unique<State>()) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        return;
    }
    state_->display = XOpenDisplay(name);
    if (state_->display) {
        // False makes the server create a name it does not know yet, so this yields an atom even
        // when the keyboard has no such light.
        state_->caps = XInternAtom(state_->display, "Caps Lock", False);
        state_->num = XInternAtom(state_->display, "Num Lock", False);
        state_->scroll = XInternAtom(state_->display, "Scroll Lock", False);
    }
}

DesktopLockKeys::~DesktopLockKeys() = default;

LockKeys DesktopLockKeys::Read() {
    LockKeys locks;
    if (!state_->display) {
        return locks;
    }
    auto lit = [this](Atom indicator) {
        Bool on = False;
        // The call fails when the keyboard has no indicator of that name, and the lock then reads
        // as off. The null pointers decline the index, the map and whether it is a real indicator.
        return XkbGetNamedIndicator(state_->display, indicator, nullptr, &on, nullptr, nullptr) && on;
    };
    locks.caps = lit(state_->caps);
    locks.num = lit(state_->num);
    locks.scroll = lit(state_->scroll);
    return locks;
}

} // namespace zanto::platform
