// Sideways walk of a background interval across the columns of a character.
#include "engine/interval_walk.h"

#include <algorithm>

namespace zanto::engine {

// Follows a region of background sideways, handing rows s..e on from each column to the next. In a
// column it takes the first and last background rows inside the interval, slips one row up or down
// if there are none, then moves the ends outwards; the result is the next column's interval.
// Labels are written along the way, so a walk that returns 0 leaves its labels behind.
int32_t WalkInterval(BandMaps& maps, int32_t peak, int32_t s, int32_t e, int32_t step, int32_t limit, int32_t label) {
    const int32_t h = maps.rows;
    const auto background = [&](int32_t r, int32_t c) { return !maps.Ink(r, c); };
    const auto mark = [&](int32_t r, int32_t c) {
        if (label != kLabelNone) {
            maps.Label(r, c) = label;
        }
    };
    for (int32_t c = peak + step; step < 0 ? c >= limit : c <= limit; c += step) {
        // Running out of map columns counts as staying open, so the result is 1.
        if (c < 0 || c >= maps.cols) {
            break;
        }
        int32_t f = -1;
        int32_t l = -1;
        for (int32_t r = std::max(s, 0); r <= std::min(e, h - 1); ++r) {
            if (background(r, c)) {
                mark(r, c);
                if (f < 0) {
                    f = r;
                }
                l = r;
            }
        }
        if (f < 0) {
            // With s = 3, e = 5 and ink in all three rows, background in row 2 continues the walk
            // diagonally; row 6 is tried only after row 2.
            if (s >= 1 && s - 1 < h && background(s - 1, c)) {
                f = s - 1;
            } else if (e < h - 1 && e + 1 >= 0 && background(e + 1, c)) {
                f = e + 1;
            } else {
                return 0;
            }
            l = f;
        }
        // Background rows passed while moving the interval's ends belong to the region.
        const int32_t passedFrom = f;
        for (int32_t r = f - 1; r >= 0; --r) {
            if (!background(r, c)) {
                f = r + 1;
                break;
            }
        }
        for (int32_t r = f; r < passedFrom; ++r) {
            mark(r, c);
        }
        int32_t below = h - 1;
        for (int32_t r = l + 1; r < h; ++r) {
            if (!background(r, c)) {
                below = r - 1;
                break;
            }
        }
        for (int32_t r = std::max(l + 1, 0); r <= below; ++r) {
            mark(r, c);
        }
        s = f;
        e = below;
    }
    return 1;
}

} // namespace zanto::engine
