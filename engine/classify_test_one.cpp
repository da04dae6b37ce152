// Test ONE: a long narrow stretch around the middle row that does not lean.
#include "engine/classify_tests.h"

namespace zanto::engine {

// Grows a stretch of narrow rows up and down from the middle row and accepts a 1 if it is long
// enough and its centre hardly moves left on the way down.
int32_t TestOne(const BoxView& box) {
    const int32_t h = box.h;
    const auto wide = [&box](int32_t r) { return box.Scaled(box.Row(box.f.rowSpread, r)) > 0.1; };
    int32_t above = -1;
    for (int32_t r = h / 2; r >= 0; --r) {
        if (wide(r)) {
            above = r;
            break;
        }
    }
    int32_t below = h;
    for (int32_t r = h / 2; r < h; ++r) {
        if (wide(r)) {
            below = r;
            break;
        }
    }
    const int32_t first = above + 1;
    const int32_t last = below - 1;
    const int32_t length = last - first + 1;
    // If the middle row itself is wide, length is -1. Three rows are the least that keep first + 2
    // and last - 2 inside the stretch.
    if (length < h / 2 || length < 3) {
        return kBoxUndecided;
    }
    const int32_t upper = (box.Row(box.f.rowCentre, first + 1) + box.Row(box.f.rowCentre, first + 2)) / 2;
    const int32_t lower = (box.Row(box.f.rowCentre, last - 1) + box.Row(box.f.rowCentre, last - 2)) / 2;
    return upper - lower < 11 ? 1 : kBoxUndecided;
}

} // namespace zanto::engine
