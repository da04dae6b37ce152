#include "zone/ui/screen_scales.h"

#include <QGuiApplication>
#include <QScreen>

namespace zanto::zone::ui {

std::vector<ScreenScale> ScreenScales() {
    std::vector<ScreenScale> scales;
    for (const QScreen* screen : QGuiApplication::screens()) {
        scales.push_back({screen->geometry(), screen->devicePixelRatio()});
    }
    return scales;
}

bool WaylandSession() {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return true;
    }
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace zanto::zone::ui
