// Where a window goes so that it does not cover the monitor zone: beside the zone on the
// side with the most room, still on the screen.
#pragma once

#include <QRect>

namespace zanto::monitor::ui {

// Room kept between the zone and the window, for the window manager's frame and to spare.
inline constexpr int kZoneClearance = 32;

// `window` unchanged when it keeps kZoneClearance away from `zone` (or the zone is empty);
// otherwise the same size moved beside the zone (right, left, below or above, the side
// with the most room first) and inside `screen`; when no side has room, the place that
// covers least of the zone.
QRect ClearOfZone(const QRect& window, const QRect& screen, const QRect& zone);

} // namespace zanto::monitor::ui
