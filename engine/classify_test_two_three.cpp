// Test TWO3: between the wide rows at the top and at the bottom, a 3 swings its span
// centre back to the left in the middle, a 2 runs it steadily from right to left.
#include "engine/classify_tests.h"

namespace zanto::engine {
namespace {

int32_t ThreeRowSum(const BoxView& box, int32_t r) {
    return box.Row(box.f.rowSpanCentre, r - 1) + box.Row(box.f.rowSpanCentre, r) + box.Row(box.f.rowSpanCentre, r + 1);
}

// smallest*100/reference, or 100 when the reference sum is 0.
int32_t DipRatio(int32_t smallest, int32_t reference) {
    return reference > 0 ? smallest * 100 / reference : 100;
}

} // namespace

int32_t TestTwoOrThree(const BoxView& box) {
    const int32_t h = box.h;
    const int32_t topLimit = h * 35 / 100;
    const int32_t bottomLimit = h * 65 / 100;
    const auto spanPct = [&box](int32_t r) { return box.Row(box.f.rowSpanPct, r); };

    int32_t t1 = 0;
    while (t1 <= topLimit && spanPct(t1) <= 70) {
        ++t1;
    }
    int32_t t2 = t1 + 1;
    while (t2 <= topLimit && spanPct(t2) >= 60) {
        ++t2;
    }
    int32_t b1 = h - 1;
    while (b1 >= bottomLimit && spanPct(b1) <= 70) {
        --b1;
    }
    int32_t b2 = b1 - 1;
    while (b2 >= bottomLimit && spanPct(b2) >= 60) {
        --b2;
    }
    if (t1 > topLimit || t2 > topLimit || b1 < bottomLimit || b2 < bottomLimit) {
        return kBoxUndecided;
    }
    // Fewer than four rows between the two: no room for a dip.
    const int32_t range = b2 - t2 - 4;
    if (range < 1) {
        return kBoxUndecided;
    }

    int32_t dip = t2 + 2;
    for (int32_t g = t2 + 3; g <= b2 - 2; ++g) {
        if (ThreeRowSum(box, g) < ThreeRowSum(box, dip)) {
            dip = g;
        }
    }
    const int32_t smallest = ThreeRowSum(box, dip);
    const int32_t pos = (b2 - 2 - dip) * 100 / range;
    const int32_t c1 = DipRatio(smallest, ThreeRowSum(box, t2 + 2));
    const int32_t c2 = DipRatio(smallest, ThreeRowSum(box, b2 - 2));
    if ((pos >= 30 && pos <= 70 && (c1 <= 80 || c2 <= 80)) || (pos >= 20 && pos <= 80 && (c1 <= 75 || c2 <= 75))) {
        return 3;
    }
    if (pos <= 15) {
        return 2;
    }

    const int32_t n = b2 - t2 - 2;
    const int32_t cut1 = t2 + 1 + n / 3;
    const int32_t cut2 = t2 + 1 + 2 * n / 3;
    if (cut1 < t2 + 1 || cut2 < cut1 + 1 || b2 - 1 < cut2 + 1) {
        return kBoxUndecided;
    }
    const int32_t a1 = box.MeanOver(box.f.rowSpanCentre, t2 + 1, cut1);
    const int32_t a2 = box.MeanOver(box.f.rowSpanCentre, cut1 + 1, cut2);
    const int32_t a3 = box.MeanOver(box.f.rowSpanCentre, cut2 + 1, b2 - 1);
    if (a3 + 30 < a1) {
        return 2;
    }
    if (a2 <= a1 && a2 <= a3 && a2 >= 40) {
        return 3;
    }
    return kBoxUndecided;
}

} // namespace zanto::engine
