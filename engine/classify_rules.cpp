// Rule sets of the second-pass cascade.
#include "engine/classify_rules.h"

#include "engine/classify_tests.h"

namespace zanto::engine {

// Turns the measured features of a box into a digit, one function per family of features. Each
// function tries its conditions from top to bottom and returns at the first match, so moving a
// condition can change the answer for boxes that satisfy several. Where the features alone are not
// enough, four of the functions ask a shape test such as TestThree or TestSeven and accept only
// the digit they expected from it. The box is only read, and kBoxUndecided leaves the decision to
// the caller.
int32_t RulesClosedHoles(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    if (f.closedHoles == 1 && f.holes == 1) {
        // An area of 20 passes only with a centreRange below 13, while 22 passes with any
        // centreRange.
        if (f.hole1Pos >= 40 && f.hole1Pos <= 60 && f.hole1Height > 44 &&
            (f.hole1Area > 21 || (f.hole1Area > 19 && f.centreRange < 13))) {
            return 0;
        }
        if (f.hole1Pos > 59 && f.vBar == 0) {
            return 9;
        }
    }
    if (f.closedHoles == 1 && f.holes == 2) {
        if (f.hole2Closed != 0 && f.hole2Pos < 50 && f.hole1Right != 0) {
            return 6;
        }
        if (f.hole1Closed != 0 && f.hole1Pos > 50 && f.hole2Left != 0) {
            return 9;
        }
    }
    if (f.closedHoles == 1 && f.holes == 1) {
        if (f.hole1Pos >= 41 && f.hole1Pos <= 74 && f.vBar == 1) {
            return 4;
        }
        if (f.hole1Pos > 60 && f.vBar != 1 && f.rightBulgeLow != 0) {
            return 9;
        }
        if (f.hole1Pos < 40 && f.vBar != 1 && f.leftBulgeHigh != 0) {
            return 6;
        }
    }
    if (f.closedHoles == 2 && f.hole1Pos > 50 && f.hole2Pos < 50) {
        // Two closed holes are an 8 unless the first is over 2.5 times the second: with hole2Area
        // 10, a hole1Area of 25 still gives 8 and 26 gives 9.
        const bool comparable = f.hole1Area <= f.hole2Area * 250 / 100 && f.hole1Height <= f.hole2Height * 250 / 100;
        return comparable ? 8 : 9;
    }
    return kBoxUndecided;
}

int32_t RulesStrips(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    if (f.closedHoles >= 1) {
        return kBoxUndecided;
    }
    if (f.vBar != 1 && f.leftBulgeHigh == 0 && f.rightBulgeHigh == 1) {
        if (f.leftBulgeLow == 1 && f.rightBulgeLow == 0 && (f.midSpanSw < 121 || f.midSpread < 0.12)) {
            return 2;
        }
        if (f.leftBulgeLow == 0 && f.rightBulgeLow == 1 && f.leftDens * 3 / 2 <= f.rightDens) {
            return 3;
        }
    }
    // Everything below relies on a narrow middle, which leaves 1 and 7 as the possible answers.
    if (!(f.midSpanSw < 121 || f.midSpread < 0.12)) {
        return kBoxUndecided;
    }
    if (f.botSpanSw < 121 || f.botSpread < 0.12) {
        if (f.hBarPos == 1) {
            return 7;
        }
        // An aspect of 0 is excluded because it would pass under any positive limit. With vBarPct
        // 20 the limit is 36.
        if ((box.aspect != 0 && box.aspect < f.vBarPct * 18 / 10) || f.topSpanSw < 136) {
            return 1;
        }
        if (f.topSpanSw < 250) {
            // Between 136 and 249 the top must spread over 1.5 times as much as both middle and
            // bottom, or TestSeven decides.
            if (f.midSpread * 1.5 < f.topSpread && f.botSpread * 1.5 < f.topSpread) {
                return 7;
            }
            return TestSeven(box) == 7 ? 7 : kBoxUndecided;
        }
        return 7;
    }
    if (f.vBar == 1 && f.midColSd <= 0.1 && TestOne(box) == 1) {
        return 1;
    }
    return kBoxUndecided;
}

int32_t RulesBulges(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    if (f.leftBulgeHigh == 1 && f.leftBulgeLow == 0 && f.rightBulgeHigh == 0 && f.rightBulgeLow == 1) {
        return 5;
    }
    if (f.leftBulgeHigh == 0 && f.leftBulgeLow == 0 && f.rightBulgeHigh == 1 && f.rightBulgeLow == 1) {
        if (f.rightDens > f.leftDens * 2 && f.leftSpread > 0.32) {
            return 3;
        }
        return TestThree(box) == 3 ? 3 : kBoxUndecided;
    }
    if (f.leftBulgeHigh == 0 && f.leftBulgeLow == 1 && f.rightBulgeHigh == 1 && f.rightBulgeLow == 0 &&
        f.midSpread <= 0.1 && f.midInkSw < 110 && f.leftRow + 5 < f.centreRow && f.centreRow + 5 < f.rightRow) {
        return 2;
    }
    return kBoxUndecided;
}

int32_t RulesOneHole(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    if (f.closedHoles != 1) {
        return kBoxUndecided;
    }
    const int32_t p = f.hole1Pos;
    // Tested before the hole count, so a box with further holes that are not closed can still be a
    // 0; the digits below need exactly one hole.
    if (p >= 40 && p <= 60 && f.hole1Height > 44 && f.topColSd >= 0.22 && f.midColSd >= 0.3 &&
        (f.leftSpread >= 0.25 || f.centreRange < 13)) {
        return 0;
    }
    if (f.holes != 1) {
        return kBoxUndecided;
    }
    // A topSpan of 60 accepts a botSpan of 40 and a midSpan of 70, since 70 * 8 / 10 is 56.
    if (p > 59 && f.botSpan + 20 <= f.topSpan && f.midSpan * 8 / 10 <= f.topSpan) {
        return 9;
    }
    if (p < 41 && f.topSpan + 20 <= f.botSpan && f.midSpan * 72 / 100 <= f.botSpan) {
        return 6;
    }
    const bool widensDown = f.topSpan + 15 <= f.midSpan || f.topColSd + 0.08 <= f.midColSd;
    if (f.vBar == 1) {
        if (p < 40) {
            return kBoxUndecided;
        }
        if (p < 71 && widensDown) {
            return 4;
        }
    }
    // Boxes with vBar 1 that meet these position and widening limits have already returned 4, so
    // in effect the triangle test serves the others.
    if (p >= 40 && p <= 70 && f.hole1Height < 50 && widensDown && TestFourTriangle(box) == 4) {
        return 4;
    }
    return kBoxUndecided;
}

int32_t RulesTopRight(const BoxView& box) {
    const NoBoxFeatures& f = box.f;
    // The cases are shape codes, not digits. Shape 2 ends here even when TestThree declines, so it
    // never reaches the check for a 7.
    switch (f.botShape) {
    case 1:
        return 2;
    case 2:
        return TestThree(box) == 3 ? 3 : kBoxUndecided;
    case 3:
        return 6;
    default:
        break;
    }
    return f.lowEnd == 1 && box.Scaled(f.midColSd) <= 0.12 ? 7 : kBoxUndecided;
}

} // namespace zanto::engine
