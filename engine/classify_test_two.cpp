// Test TWO: a wide bar at the bottom with narrow rows above it that lean left, or a
// bottom bar under a middle whose span centre drifts left as it goes down.
#include "engine/classify_tests.h"

#include <cstdlib>

namespace zanto::engine {

int32_t TestTwo(const BoxView& box) {
    const int32_t h = box.h;
    if (h <= 0) {
        return kBoxUndecided;
    }
    const int32_t limit = h * 70 / 100;
    const auto spanPct = [&box](int32_t r) { return box.Row(box.f.rowSpanPct, r); };
    int32_t barBottom = h - 1;
    while (barBottom >= limit && spanPct(barBottom) <= 70) {
        --barBottom;
    }
    if (barBottom < limit) {
        return kBoxUndecided;
    }
    int32_t barTop = barBottom;
    while (barTop - 1 >= 0 && spanPct(barTop - 1) > 70) {
        --barTop;
    }
    if (barTop < limit) {
        return kBoxUndecided;
    }
    const int32_t n = barBottom - barTop + 1;
    if (n * 100 / h < 3) {
        return kBoxUndecided;
    }
    const int32_t a = box.MeanOver(box.f.rowSpanPct, barTop, barBottom);
    // The n rows ending two rows above the bar; the row right above it is skipped.
    const int32_t aboveLast = barTop - 2;
    const int32_t aboveFirst = aboveLast - n + 1;
    if (aboveFirst < 0) {
        return kBoxUndecided;
    }
    const int32_t s = box.MeanOver(box.f.rowSpanPct, aboveFirst, aboveLast);
    const int32_t c = box.MeanOver(box.f.rowSpanCentre, aboveFirst, aboveLast);
    if (a >= 85 && s < a * 6 / 10 && c <= 40) {
        return 2;
    }
    if (a < 80) {
        return kBoxUndecided;
    }
    const int32_t l1 = box.MeanOver(box.f.rowSpanPct, h * 30 / 100, h * 55 / 100);
    const int32_t m1 = box.MeanOver(box.f.rowSpanCentre, h * 30 / 100, h * 55 / 100);
    const int32_t l2 = box.MeanOver(box.f.rowSpanPct, h * 55 / 100, h * 80 / 100);
    const int32_t m2 = box.MeanOver(box.f.rowSpanCentre, h * 55 / 100, h * 80 / 100);
    return l1 <= 60 && l2 <= 60 && std::abs(l1 - l2) <= 16 && m1 > m2 + 5 ? 2 : kBoxUndecided;
}

} // namespace zanto::engine
