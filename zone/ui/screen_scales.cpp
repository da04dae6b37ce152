/*
 * Reads the screens' logical geometry and pixel ratio afresh on each call, so a kept result does
 * not follow later screen changes.
 */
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

} // namespace zanto::zone::ui
