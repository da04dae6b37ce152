// Test THREE: the span centre stands right in the upper and the lower half and dips
// between them.
#include "engine/classify_tests.h"

#include <vector>

namespace zanto::engine {

// Smooths the span centres over three rows, finds a peak above 70 in each half and the lowest
// point between them, and accepts a 3 if that dip is central and deep enough. The height is capped
// first because the profile is indexed directly.
int32_t TestThree(const BoxView& box) {
    const int32_t h = box.h;
    if (h <= 0 || h > kMaxBoxProfile) {
        return kBoxUndecided;
    }
    std::vector<int32_t> s(static_cast<std::size_t>(h), 0);
    for (int32_t r = 0; r < h; ++r) {
        const int32_t own = box.f.rowSpanCentre[r];
        s[r] = (r == 0 || r == h - 1) ? own : (box.f.rowSpanCentre[r - 1] + own + box.f.rowSpanCentre[r + 1]) / 3;
    }
    int32_t upper = 0;
    for (int32_t r = 1; r <= h / 2 - 1; ++r) {
        if (s[r] > 70 && s[r] >= s[upper]) {
            upper = r;
        }
    }
    int32_t lower = 0;
    int32_t lowerValue = s[h - 1];
    for (int32_t r = h - 1; r >= h / 2; --r) {
        if (s[r] > 70 && s[r] >= lowerValue) {
            lower = r;
            lowerValue = s[r];
        }
    }
    // Without a lower peak, lower is 0 and the dip stays on the upper row, which fails the
    // position or the depth check.
    int32_t dip = upper;
    if (upper + 1 <= lower) {
        dip = upper + 1;
        for (int32_t r = upper + 2; r <= lower; ++r) {
            if (s[r] < s[dip]) {
                dip = r;
            }
        }
    }
    const int32_t dipPct = dip * 100 / h;
    // Peaks of 80 and 76 average 78, so a dip of 60 is 18 deep and passes.
    const bool deep = (s[upper] + lowerValue) / 2 - s[dip] > 9;
    return dipPct >= 30 && dipPct <= 70 && deep ? 3 : kBoxUndecided;
}

} // namespace zanto::engine
