// Keyboard state for the hidden key combinations of the monitor commands: the keys held
// down at the moment a command is handled, read from the X server's keymap.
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

// Reads the keymap of the X display; with no display every key reads as released.
class X11Keyboard final : public KeyboardState {
public:
    explicit X11Keyboard(const char* displayName = nullptr);
    ~X11Keyboard() override;
    HeldKeys Held() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
