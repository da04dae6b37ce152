// Whether Caps Lock, Num Lock and Scroll Lock are on, for the main window's status bar: the
// X server's keyboard indicators, or the keys' toggle state on Windows.
#pragma once

#include <memory>

namespace zanto::platform {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// On X11 it reads on a connection of its own to $DISPLAY; with no display every lock reads
// as off.
class DesktopLockKeys {
public:
    DesktopLockKeys();
    ~DesktopLockKeys();
    LockKeys Read();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
