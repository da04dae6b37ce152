// Test Z, the last chance for a box the cascade left undecided: a 2 or 3 whose left side
// is thin or whose middle swings away from both ends.
#include "engine/classify_tests.h"

namespace zanto::engine {

int32_t TestLastChance(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    const bool thinLeft = (2 * f.leftDens < f.rightDens || f.leftDens + 20 < f.rightDens) && f.leftSpread > 0.3;
    const bool swingingMiddle = f.midCol >= f.topCol + 5 && f.midCol >= f.botCol + 5 &&
                                f.midColSd + 0.04 < f.topColSd && f.midColSd + 0.04 < f.botColSd && f.leftSpread > 0.3;
    const bool wideEnough = box.w >= 0.35 * box.h;
    if ((thinLeft || swingingMiddle) && wideEnough) {
        const int32_t r = TestTwoOrThree(box);
        if (r == 2 || r == 3) {
            return r;
        }
    }
    if (wideEnough && TestTwo(box) == 2) {
        return 2;
    }
    return kBoxUndecided;
}

} // namespace zanto::engine
