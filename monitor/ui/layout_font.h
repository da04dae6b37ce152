// The fixed-pitch Japanese font of the painted texts and of the window layout, with
// the character metrics the layout is measured in.
#pragma once

#include "monitor/ui/no_srch_scene.h"

#include <QFont>

namespace zanto::monitor::ui {

// IPAGothic, a metric-compatible stand-in for the Japanese system gothic, at `points`
// for a display of `dotsPerInchY` (the height rounded as the pixel size of a point size).
QFont MakeLayoutFont(int points, int dotsPerInchY);

// The layout font for the primary screen's vertical resolution.
QFont MakeLayoutFont(int points);

// Average character width and line height (height plus leading).
ViewFontMetrics MeasureFont(const QFont& font);

// The font of dialog headings: 10 points.
QFont LabelFont();

} // namespace zanto::monitor::ui
