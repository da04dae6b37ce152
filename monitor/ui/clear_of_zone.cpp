/*
 * Moves a window off a zone and the margin around it, keeping its size. ClearOfZone makes one
 * candidate place for each side, tries the roomiest side first and takes the first place that
 * covers nothing, or else the one that covers least.
 */
#include "monitor/ui/clear_of_zone.h"

#include <algorithm>
#include <array>

namespace zanto::monitor::ui {

namespace {

// `value` moved into [low, high]; `low` wins when the range is empty.
int Clamp(int value, int low, int high) {
    // The range is empty when the window is larger than the screen; its left or top edge then
    // stays visible.
    return std::max(low, std::min(value, high));
}

QRect InsideScreen(QRect window, const QRect& screen) {
    // QRect's right() is the last pixel inside, hence the + 1: on a screen 0..1919 a window 400
    // wide starts at 1520 at most.
    window.moveLeft(Clamp(window.left(), screen.left(), screen.right() + 1 - window.width()));
    window.moveTop(Clamp(window.top(), screen.top(), screen.bottom() + 1 - window.height()));
    return window;
}

long long Covered(const QRect& window, const QRect& kept) {
    const QRect common = window.intersected(kept);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

} // namespace

QRect ClearOfZone(const QRect& window, const QRect& screen, const QRect& zone) {
    const QRect kept = zone.adjusted(-kZoneClearance, -kZoneClearance, kZoneClearance, kZoneClearance);
    if (zone.isEmpty() || !window.intersects(kept)) {
        return window;
    }
    struct Side {
        int room;
        QRect place;
    };
    const int w = window.width();
    const int h = window.height();
    std::array<Side, 4> sides{{
        {screen.right() - kept.right(), window.translated(kept.right() + 1 - window.left(), 0)},
        {kept.left() - screen.left(), window.translated(kept.left() - w - window.left(), 0)},
        {screen.bottom() - kept.bottom(), window.translated(0, kept.bottom() + 1 - window.top())},
        {kept.top() - screen.top(), window.translated(0, kept.top() - h - window.top())},
    }};
    // Sides with equal room keep their order: right, left, below, above.
    std::stable_sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.room > b.room; });
    QRect best = window;
    long long bestCovered = Covered(window, kept);
    for (const Side& side : sides) {
        // Pulling the place back onto the screen can push it over the zone again, so the cover is
        // measured afterwards.
        const QRect place = InsideScreen(side.place, screen);
        const long long covered = Covered(place, kept);
        if (covered == 0) {
            return place;
        }
        if (covered < bestCovered) {
            best = place;
            bestCovered = covered;
        }
    }
    return best;
}

} // namespace zanto::monitor::ui
