// Full-width and full-height bars of a refitted stroke mask.
#include "engine/box_bars.h"

namespace zanto::engine {

// Starts from the row with the most ink, which must exceed 90 percent, and grows over neighbours
// of at least 90. hBarPos becomes 1 near the top, 3 near the bottom, 2 between, and 0 for no bar
// or a thin one.
void MeasureHorizontalBar(int32_t h, NoBoxFeatures& f) {
    f.hBarPos = f.barTop = f.barBottom = f.barThick = 0;
    if (h > kMaxBoxProfile) {
        return;
    }
    int32_t best = -1;
    // The last row cannot be the start but can join the bar below. A height under 2 leaves best at
    // -1, which also avoids dividing by zero.
    for (int32_t r = 0; r <= h - 2; ++r) {
        if (best < 0 || f.rowInkPct[r] > f.rowInkPct[best]) {
            best = r;
        }
    }
    if (best < 0 || f.rowInkPct[best] <= 90) {
        return;
    }
    int32_t top = best;
    while (top > 0 && f.rowInkPct[top - 1] >= 90) {
        --top;
    }
    int32_t bottom = best;
    while (bottom + 1 < h && f.rowInkPct[bottom + 1] >= 90) {
        ++bottom;
    }
    f.barTop = top;
    f.barBottom = bottom;
    // With h = 40, rows 2 to 5 give 10 percent, and 2 * 100 / 40 = 5 makes it a top bar; three
    // rows give 7 and count as too thin.
    f.barThick = (bottom - top + 1) * 100 / h;
    if (f.barThick < 8) {
        f.hBarPos = 0;
    } else if (top * 100 / h <= 5) {
        f.hBarPos = 1;
    } else if (bottom * 100 / h >= 95) {
        f.hBarPos = 3;
    } else {
        f.hBarPos = 2;
    }
}

void MeasureVerticalBar(int32_t w, int32_t h, NoBoxFeatures& f) {
    f.vBar = f.vBarLeft = f.vBarWidth = f.vBarPct = 0;
    const int32_t bulges = f.leftBulgeHigh + f.leftBulgeLow + f.rightBulgeHigh + f.rightBulgeLow;
    if (bulges > 1 || f.leftBulgeLow != 0 || f.rightBulgeLow != 0 || w <= 0 || w > kMaxBoxProfile) {
        return;
    }
    const int32_t full = h * 95 / 100;
    int32_t runs = 0;
    int32_t runLeft = 0;
    int32_t runRight = 0;
    int32_t openRight = -1; // right column of the run being walked, -1 outside a run
    // A run is counted when a column short of full follows on its left, so one reaching column 1
    // is not counted.
    for (int32_t c = w - 1; c >= 1; --c) {
        if (f.colInk[c] >= full) {
            if (openRight < 0) {
                openRight = c;
            }
            continue;
        }
        if (openRight >= 0) {
            ++runs;
            runLeft = c + 1;
            runRight = openRight;
            openRight = -1;
        }
    }
    const int32_t length = runRight - runLeft + 1;
    // With w = 40, columns 18 to 21 are centred at 48 percent and pass, giving vBarPct 10.
    if (runs != 1 || length < 2 || (runLeft + runRight) * 100 / 2 / w <= 35) {
        return;
    }
    f.vBar = 1;
    f.vBarLeft = runLeft;
    f.vBarWidth = length;
    f.vBarPct = length * 100 / w;
}

} // namespace zanto::engine
