// Test FIVE: the lower half of a 5 bends out to the right.
#include "engine/classify_tests.h"

namespace zanto::engine {

int32_t TestFive(const BoxView& box) {
    const int32_t h = box.h;
    int32_t rightRows = 0;
    for (int32_t r = h / 2; r <= 9 * h / 10 - 1; ++r) {
        if (box.Row(box.f.rowSpanCentre, r) > 79) {
            ++rightRows;
        }
    }
    return h > 0 && rightRows * 100 / h > 19 ? 5 : kBoxUndecided;
}

} // namespace zanto::engine
