/*
 * Works out window rectangles by integer arithmetic from stored values, screen or area size and
 * character metrics; no widget is touched, so the caller applies the result. StartGeometry settles
 * the size before the position, because centring needs the final size.
 */
#include "monitor/ui/frame_placement.h"

namespace zanto::monitor::ui {

QRect StartGeometry(const StoredWindow& stored, const QRect& screen, const LayoutMetrics& metrics) {
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    int width = 32 * metrics.averageWidth;
    int height = 12 * metrics.pitch;
    // A negative stored size would be centred past the end of int.
    if (stored.width > 0 && stored.height > 0 && stored.width <= screenWidth / 2 && stored.height <= screenHeight / 2) {
        width = stored.width;
        height = stored.height;
    }
    // The primary screen need not lie at (0, 0) of the desktop.
    const bool bothZero = stored.left == 0 && stored.top == 0;
    // The far edges are exclusive: on a screen 1920 wide starting at x 0, a stored left of 1919 is
    // kept and 1920 is centred.
    const bool offScreen = stored.left < screen.left() || stored.left >= screen.left() + screenWidth ||
                           stored.top < screen.top() || stored.top >= screen.top() + screenHeight;
    if (bothZero || offScreen) {
        return {screen.left() + (screenWidth - width) / 2, screen.top() + (screenHeight - height) / 2, width, height};
    }
    return {stored.left, stored.top, width, height};
}

ChildPlacement PlaceChildFrames(QSize area, int frameWidth, const LayoutMetrics& metrics) {
    const int indent = 3 * metrics.averageWidth;
    ChildPlacement placement;
    // With averageWidth 8, a border of 4 and an area 800 wide, both views are 800 - 24 - 4 = 772
    // wide; the help view runs from 24 to 796.
    placement.mainView = QRect(0, 0, area.width() - indent - frameWidth, area.height());
    placement.helpView =
        QRect(indent, metrics.pitch, area.width() - frameWidth - indent, area.height() - metrics.pitch);
    return placement;
}

} // namespace zanto::monitor::ui
