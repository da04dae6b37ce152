/*
 * Tells whether the session is Wayland from Qt's platform name, then from the environment, which
 * also covers running through Xwayland.
 */
#include "platform/session_kind.h"

#include <QGuiApplication>

namespace zanto::platform {

bool WaylandSession() {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return true;
    }
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace zanto::platform
