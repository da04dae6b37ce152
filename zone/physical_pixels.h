// Screen pixels as X11 counts them versus the scaled logical pixels Qt gives windows and
// mouse events under high-DPI scaling: each screen keeps its top-left corner, and its
// size is multiplied by its device pixel ratio.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <span>

namespace zanto::zone {

struct ScreenScale {
    QRect logical; // the screen's geometry as Qt reports it
    double ratio = 1.0;
};

// The screen's rectangle in physical pixels.
QRect PhysicalGeometry(const ScreenScale& screen);
// Union of all screens in physical pixels: the virtual desktop the capture reads.
QRect PhysicalDesktop(std::span<const ScreenScale> screens);

// A logical point (of the screen containing it, else the first) in physical pixels, rounded.
QPoint ToPhysical(QPointF logical, std::span<const ScreenScale> screens);
// A physical point back to logical coordinates.
QPointF ToLogical(QPoint physical, std::span<const ScreenScale> screens);

} // namespace zanto::zone
