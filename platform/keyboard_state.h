// Keyboard state for the hidden key combinations of the monitor commands: the keys held
// down at the moment a command is handled, read from the X server's keymap or, on Windows,
// with GetKeyState.
#pragma once

#include <memory>

namespace zanto::platform {

struct HeldKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false; // the Left arrow
};

class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual HeldKeys Held() = 0;
};

// The desktop's keyboard. On X11 it has a connection of its own to $DISPLAY; with no
// display every key reads as released.
class DesktopKeyboard final : public KeyboardState {
public:
    DesktopKeyboard();
    ~DesktopKeyboard() override;
    HeldKeys Held() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
