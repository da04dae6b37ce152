/*
 * Tests a zone against the visible windows of the main window's family, in physical screen pixels.
 * Window frames come from Qt in logical pixels and are converted through the current screen scales
 * first.
 */
#include "zone/ui/own_windows.h"

#include "zone/ui/screen_scales.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace zanto::zone::ui {

namespace {

// `window` is `mainWindow` or a window it owns, however many windows lie between.
bool InFamily(const QWidget* window, const QWidget& mainWindow) {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        if (w == &mainWindow) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ZoneCoversOwnWindow(const ZoneRect& zone, const QWidget& mainWindow, const std::vector<const QWidget*>& leftOut) {
    if (zone.left > zone.right || zone.top > zone.bottom) {
        return false;
    }
    // Built from two corner points, a QRect includes both, which matches the zone's inclusive
    // edges; a zone with left equal to right is one pixel wide.
    const QRect zoneRect(QPoint(zone.left, zone.top), QPoint(zone.right, zone.bottom));
    const std::vector<ScreenScale> screens = ScreenScales();
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized() || !InFamily(window, mainWindow) ||
            std::find(leftOut.begin(), leftOut.end(), window) != leftOut.end()) {
            continue;
        }
        const QRect frame = window->frameGeometry();
        // Converts the corner just past the frame, then steps back one pixel. At scale 2 from the
        // origin, x 10 with width 100 spans 20 to 220, so the last pixel is 219.
        const QRect onScreen(ToPhysical(frame.topLeft(), screens),
                             ToPhysical(QPointF(frame.topLeft()) + QPointF(frame.width(), frame.height()), screens) -
                                 QPoint(1, 1));
        if (onScreen.intersects(zoneRect)) {
            return true;
        }
    }
    return false;
}

} // namespace zanto::zone::ui
