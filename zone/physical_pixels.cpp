/*
 * Converts points and rectangles between logical and physical pixels by finding the screen that
 * holds a point and scaling its distance from that screen's corner. The corner is the same in both
 * systems, so it serves as the fixed point. With no screens, points pass through unscaled.
 */
#include "zone/physical_pixels.h"

#include <cmath>

namespace zanto::zone {

namespace {

const ScreenScale* ScreenOfLogical(QPointF point, std::span<const ScreenScale> screens) {
    for (const ScreenScale& screen : screens) {
        // QRectF counts its far edges as inside, so on a border shared by two screens the one
        // listed first wins.
        if (QRectF(screen.logical).contains(point)) {
            return &screen;
        }
    }
    return screens.empty() ? nullptr : &screens.front();
}

const ScreenScale* ScreenOfPhysical(QPoint point, std::span<const ScreenScale> screens) {
    for (const ScreenScale& screen : screens) {
        if (PhysicalGeometry(screen).contains(point)) {
            return &screen;
        }
    }
    return screens.empty() ? nullptr : &screens.front();
}

} // namespace

QRect PhysicalGeometry(const ScreenScale& screen) {
    return {screen.logical.topLeft(), QSize(static_cast<int>(std::lround(screen.logical.width() * screen.ratio)),
                                            static_cast<int>(std::lround(screen.logical.height() * screen.ratio)))};
}

QRect PhysicalDesktop(std::span<const ScreenScale> screens) {
    QRect desktop;
    // united() ignores a null rectangle, so the empty start does not pull in the origin.
    for (const ScreenScale& screen : screens) {
        desktop = desktop.united(PhysicalGeometry(screen));
    }
    return desktop;
}

QPoint ToPhysical(QPointF logical, std::span<const ScreenScale> screens) {
    const ScreenScale* screen = ScreenOfLogical(logical, screens);
    if (screen == nullptr) {
        return logical.toPoint();
    }
    const QPointF origin = screen->logical.topLeft();
    // With the corner at 1920 and ratio 1.5, logical 2020 becomes 1920 + 150 = 2070.
    const QPointF physical = origin + (logical - origin) * screen->ratio;
    // Floor after adding a half rounds halves upward on negative coordinates too: -10.5 becomes
    // -10, where lround gives -11.
    return {static_cast<int>(std::floor(physical.x() + 0.5)), static_cast<int>(std::floor(physical.y() + 0.5))};
}

QPointF ToLogical(QPoint physical, std::span<const ScreenScale> screens) {
    const ScreenScale* screen = ScreenOfPhysical(physical, screens);
    if (screen == nullptr) {
        return physical;
    }
    const QPointF origin = screen->logical.topLeft();
    return origin + (QPointF(physical) - origin) / screen->ratio;
}

} // namespace zanto::zone
