// The clip viewer's tracking rectangle in window-client pixels: its rectangle for a zone
// and zoom, its eight handles, hit testing, and dragging a handle or the whole rectangle.
#pragma once

#include "zone/zone_rect.h"

#include <QPoint>
#include <QRect>
#include <array>

namespace zanto::zone {

// Side of a handle square, drawn outside the rectangle.
inline constexpr int kHandleSize = 7;

enum class TrackerHit { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Inside };

// (left × zoom, top × zoom, right × zoom, bottom × zoom).
ZoneRect TrackerRect(const ZoneRect& zone, int zoom);
// Each coordinate divided by the zoom, truncating toward zero.
ZoneRect ZoneFromTracker(const ZoneRect& tracker, int zoom);

// The rectangle with left ≤ right and top ≤ bottom.
ZoneRect Normalised(const ZoneRect& rect);

// The four corners and the middles of the four edges, in the order of TrackerHit's
// handles (top-left first, clockwise).
std::array<QPoint, 8> HandlePoints(const ZoneRect& tracker);
// The handle squares (inclusive rectangles) lying outside the tracker at those points.
std::array<QRect, 8> HandleSquares(const ZoneRect& tracker);

// True when `point` is within one pixel, in x and in y, of a handle point.
bool OnHandlePoint(const ZoneRect& tracker, QPoint point);

// A handle (its square, or within one pixel of its point), else inside the rectangle or on
// its edge line, else None.
TrackerHit HitTracker(const ZoneRect& tracker, QPoint point);

// One drag: a handle moves its corner or edge (possibly past the opposite one), Inside
// moves the whole rectangle; Cancel gives the rectangle back as it was.
class TrackerDrag {
public:
    TrackerDrag(const ZoneRect& tracker, TrackerHit hit, QPoint pressPoint);
    const ZoneRect& MoveTo(QPoint point);
    const ZoneRect& Cancel();
    const ZoneRect& current() const { return current_; }
    const ZoneRect& original() const { return original_; }
    bool Changed() const { return current_ != original_; }

private:
    ZoneRect original_;
    ZoneRect start_;
    ZoneRect current_;
    TrackerHit hit_;
    QPoint press_;
};

} // namespace zanto::zone
