// The two cursors of zone setting, drawn here: the cross-hair of the pick and the move
// cursor shown on a handle of the clip viewer's tracker.
#pragma once

#include <QCursor>

namespace zanto::zone::ui {

// 32 × 32, hot spot at its centre (15, 15): a thin cross with a gap around the centre.
QCursor CrossHairCursor();
// 32 × 32, hot spot (1, 1): an arrow with a four-way arrow beside its tip.
QCursor MoveCursor();

} // namespace zanto::zone::ui
