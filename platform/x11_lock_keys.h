// Whether Caps Lock, Num Lock and Scroll Lock are on, from the X server's keyboard
// indicators, for the main window's status bar.
#pragma once

#include <memory>

namespace zanto::platform {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Reads the indicators on a connection of its own; with no display every lock reads as off.
class X11LockKeys {
public:
    explicit X11LockKeys(const char* displayName = nullptr);
    ~X11LockKeys();
    LockKeys Read();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
