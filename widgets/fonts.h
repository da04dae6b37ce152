// The program's fonts: the one Japanese gothic face that every window draws its texts in,
// sized for the layout from the screen's resolution, and the label font of the headings.
#pragma once

#include <QFont>

namespace zanto::widgets {

// IPAGothic, a metric-compatible stand-in for the Japanese system gothic, at the
// application's default size and with no hints.
QFont GothicFont();

// The fixed-pitch gothic at `points` for a display of `dotsPerInchY` (the height rounded as
// the pixel size of a point size).
QFont MakeLayoutFont(int points, int dotsPerInchY);

// The layout font for the primary screen's vertical resolution.
QFont MakeLayoutFont(int points);

// The font of headings and labels: 10 points.
QFont LabelFont();

} // namespace zanto::widgets
