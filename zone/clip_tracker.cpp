/*
 * Converts a zone to a zoomed rectangle and back, finds which part of it a point touches, and
 * drags that part. HitTracker's result goes into a TrackerDrag, whose MoveTo yields rectangles fit
 * for ZoneFromTracker. The handle points, squares and hit codes are parallel arrays joined by
 * index. A dragged rectangle may be inverted, so the handle and hit queries normalise it first.
 */
#include "zone/clip_tracker.h"

#include <algorithm>
#include <cstdlib>

namespace zanto::zone {

namespace {

// The order must match kOutward and HandlePoints, since HitTracker returns the code at the index
// that matched.
constexpr std::array<TrackerHit, 8> kHandles = {TrackerHit::TopLeft,    TrackerHit::Top,         TrackerHit::TopRight,
                                                TrackerHit::Right,      TrackerHit::BottomRight, TrackerHit::Bottom,
                                                TrackerHit::BottomLeft, TrackerHit::Left};

// Where each handle lies from the rectangle: -1 before it, 0 on its middle, 1 after it.
constexpr std::array<QPoint, 8> kOutward = {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(1, 0),
                                            QPoint(1, 1),   QPoint(0, 1),  QPoint(-1, 1), QPoint(-1, 0)};

// The span of a handle square along one axis, touching `at` from the outside.
std::pair<int, int> SquareSpan(int at, int outward) {
    // For at = 100 the seven pixels are 94 to 100 before it, 100 to 106 after it and 97 to 103
    // around a middle.
    if (outward < 0) {
        return {at - kHandleSize + 1, at};
    }
    if (outward > 0) {
        return {at, at + kHandleSize - 1};
    }
    return {at - kHandleSize / 2, at + kHandleSize / 2};
}

} // namespace

ZoneRect TrackerRect(const ZoneRect& zone, int zoom) {
    return {zone.left * zoom, zone.top * zoom, zone.right * zoom, zone.bottom * zoom};
}

// zoom must not be 0. A zone scaled by TrackerRect comes back unchanged, but a dragged edge loses
// its remainder: 35 at zoom 3 becomes 11.
ZoneRect ZoneFromTracker(const ZoneRect& tracker, int zoom) {
    return {tracker.left / zoom, tracker.top / zoom, tracker.right / zoom, tracker.bottom / zoom};
}

ZoneRect Normalised(const ZoneRect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

std::array<QPoint, 8> HandlePoints(const ZoneRect& tracker) {
    const ZoneRect r = Normalised(tracker);
    const int midX = r.left + (r.right - r.left) / 2;
    const int midY = r.top + (r.bottom - r.top) / 2;
    return {QPoint(r.left, r.top),     QPoint(midX, r.top),    QPoint(r.right, r.top),   QPoint(r.right, midY),
            QPoint(r.right, r.bottom), QPoint(midX, r.bottom), QPoint(r.left, r.bottom), QPoint(r.left, midY)};
}

std::array<QRect, 8> HandleSquares(const ZoneRect& tracker) {
    const std::array<QPoint, 8> points = HandlePoints(tracker);
    std::array<QRect, 8> squares;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        // Corners go outward on both axes; an edge's middle has 0 on one axis and is centred
        // there.
        const auto [x0, x1] = SquareSpan(points[i].x(), kOutward[i].x());
        const auto [y0, y1] = SquareSpan(points[i].y(), kOutward[i].y());
        squares[i] = QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
    return squares;
}

bool OnHandlePoint(const ZoneRect& tracker, QPoint point) {
    return std::ranges::any_of(HandlePoints(tracker), [point](QPoint handle) {
        return std::abs(handle.x() - point.x()) <= 1 && std::abs(handle.y() - point.y()) <= 1;
    });
}

TrackerHit HitTracker(const ZoneRect& tracker, QPoint point) {
    const std::array<QPoint, 8> points = HandlePoints(tracker);
    const std::array<QRect, 8> squares = HandleSquares(tracker);
    // The first match wins, so on a tiny rectangle, where handles overlap, the one earlier in the
    // order is taken.
    for (std::size_t i = 0; i < kHandles.size(); ++i) {
        // The squares reach no further in than the edge line, so this test adds the pixel just
        // inside the handle point.
        const bool nearPoint = std::abs(points[i].x() - point.x()) <= 1 && std::abs(points[i].y() - point.y()) <= 1;
        if (nearPoint || squares[i].contains(point)) {
            return kHandles[i];
        }
    }
    const ZoneRect r = Normalised(tracker);
    if (point.x() >= r.left && point.x() <= r.right && point.y() >= r.top && point.y() <= r.bottom) {
        return TrackerHit::Inside;
    }
    return TrackerHit::None;
}

// The three copies serve different ends: original_ keeps the rectangle as given, even inverted;
// start_ is the normalised base for moves; current_ is the latest result.
TrackerDrag::TrackerDrag(const ZoneRect& tracker, TrackerHit hit, QPoint pressPoint)
    : original_(tracker), start_(Normalised(tracker)), current_(tracker), hit_(hit), press_(pressPoint) {}

const ZoneRect& TrackerDrag::MoveTo(QPoint point) {
    // Offsets run from the press point and are applied to start_, not to the last result, so
    // repeated moves do not add up.
    const int dx = point.x() - press_.x();
    const int dy = point.y() - press_.y();
    ZoneRect r = start_;
    const bool moveLeft = hit_ == TrackerHit::TopLeft || hit_ == TrackerHit::Left || hit_ == TrackerHit::BottomLeft;
    const bool moveRight = hit_ == TrackerHit::TopRight || hit_ == TrackerHit::Right || hit_ == TrackerHit::BottomRight;
    const bool moveTop = hit_ == TrackerHit::TopLeft || hit_ == TrackerHit::Top || hit_ == TrackerHit::TopRight;
    const bool moveBottom =
        hit_ == TrackerHit::BottomLeft || hit_ == TrackerHit::Bottom || hit_ == TrackerHit::BottomRight;
    // Inside shifts all four edges by the same offset, which keeps the size; None matches no test
    // and moves nothing.
    const bool whole = hit_ == TrackerHit::Inside;
    if (moveLeft || whole) {
        r.left += dx;
    }
    if (moveRight || whole) {
        r.right += dx;
    }
    if (moveTop || whole) {
        r.top += dy;
    }
    if (moveBottom || whole) {
        r.bottom += dy;
    }
    // A press that has not moved leaves the rectangle exactly as it was, inverted or not.
    current_ = (dx == 0 && dy == 0) ? original_ : r;
    return current_;
}

const ZoneRect& TrackerDrag::Cancel() {
    current_ = original_;
    return current_;
}

} // namespace zanto::zone
