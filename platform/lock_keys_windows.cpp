// Windows: a lock key's toggle bit (GetKeyState), as the keyboard's lights show it.
#include "platform/lock_keys.h"

#include <windows.h>

namespace zanto::platform {

struct DesktopLockKeys::State {};

DesktopLockKeys::DesktopLockKeys() : state_(std::make_unique<State>()) {}

DesktopLockKeys::~DesktopLockKeys() = default;

LockKeys DesktopLockKeys::Read() {
    auto on = [](int key) { return (GetKeyState(key) & 1) != 0; };
    LockKeys locks;
    locks.caps = on(VK_CAPITAL);
    locks.num = on(VK_NUMLOCK);
    locks.scroll = on(VK_SCROLL);
    return locks;
}

} // namespace zanto::platform
