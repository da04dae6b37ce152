// Test SEVEN: rows far denser than the middle of the box sit at its very top.
#include "engine/classify_tests.h"

#include <cstdint>

namespace zanto::engine {

int32_t TestSeven(const BoxView& box) {
    const int32_t h = box.h;
    if (h <= 0) {
        return kBoxUndecided;
    }
    const int32_t middle = box.MeanOver(box.f.rowInkPct, 3 * h / 10, 7 * h / 10);
    const int32_t dense = middle * 250 / 100;
    int32_t count = 0;
    int64_t inkSum = 0;
    int64_t weighted = 0;
    for (int32_t r = 0; r <= h / 2 - 1; ++r) {
        const int32_t ink = box.Row(box.f.rowInkPct, r);
        if (ink >= dense) {
            ++count;
            inkSum += ink;
            weighted += static_cast<int64_t>(r) * ink;
        }
    }
    if (count <= 1 || inkSum == 0) {
        return kBoxUndecided;
    }
    const int64_t meanRow = weighted * 100 / inkSum / h;
    return meanRow < 11 && count * 100 / h > 9 ? 7 : kBoxUndecided;
}

} // namespace zanto::engine
