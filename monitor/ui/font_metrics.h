// The character metrics that the main view's layout is measured in.
#pragma once

#include "monitor/ui/no_srch_scene.h"

class QFont;

namespace zanto::monitor::ui {

// Average character width and line height (height plus leading).
ViewFontMetrics MeasureFont(const QFont& font);

} // namespace zanto::monitor::ui
