// The shape of the stroke where it leaves a bar at the top of a box and where it meets a
// bar at the bottom.
#pragma once

#include "engine/box_view.h"

#include <cstdint>

namespace zanto::engine {

struct EndShape {
    int32_t shape = 0;   // topShape 0..3 or botShape 0..4
    int32_t lowEnd = 0;  // bottom only: the stroke ends narrow at the bottom
    int32_t barRow = -1; // -1 when no bar was found
    int32_t endRow = -1; // row where the stroke leaves the bar, -1 when it never does
};

// Searches the first w/2 rows (not past the box's last row); rows below the box read as
// empty rows. Needs the column-strip ink of the box.
EndShape MeasureTopShape(const BoxView& box);
// Mirror of the top shape from row h-2 up to 40% of the height.
EndShape MeasureBottomShape(const BoxView& box);

} // namespace zanto::engine
