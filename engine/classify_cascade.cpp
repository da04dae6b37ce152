// The second-pass cascade of one box: refit and measure, then the rules in fixed order;
// the first rule that names a digit decides.
#include "engine/box_bars.h"
#include "engine/box_bulges.h"
#include "engine/box_end_shape.h"
#include "engine/box_grid.h"
#include "engine/box_holes.h"
#include "engine/box_profiles.h"
#include "engine/box_strips.h"
#include "engine/classify_rules.h"
#include "engine/classify_tests.h"

namespace zanto::engine {
namespace {

// Anything outside 0..9 means that a rule did not decide. kBoxUndecided must stay outside this
// range, or JudgeBox would return it as a digit before trying the shape rules.
bool IsDigit(int32_t r) {
    return r >= 0 && r <= 9;
}

// The view refers to the box's features but copies its sizes. Features measured or changed later
// show through an existing view, whereas a refit needs a new one.
BoxView ViewOf(const NoBox& box) {
    return BoxView{box.features, box.boxWidth, box.boxHeight, box.aspect};
}

} // namespace

// The order matters: the refit fixes the size, and the profiles feed the measurements after them.
// Strip features exist only from MeasureStrips on, so rules placed before it must not read them.
// kBoxUndecided is returned only after the strips are computed, which the later stages rely on.
int32_t CNoBoxGrid::MainCascade(NoBox& box) {
    if (!RefitBox(box)) {
        return kBoxUnusable;
    }
    NoBoxFeatures& f = box.features;
    const int32_t w = box.boxWidth;
    const int32_t h = box.boxHeight;
    const int32_t asp = box.aspect;
    if (!MeasureProfiles(strokeMask, f)) {
        return kBoxUnusable;
    }
    MeasureBulges(w, h, f);
    MeasureHoles(strokeMask, holeGrid, f);
    MeasureHorizontalBar(h, f);
    MeasureVerticalBar(w, h, f);
    const BoxView view = ViewOf(box);

    if (f.vBar == 1) {
        if (f.holes == 1) {
            return 4;
        }
        if (f.holes == 0) {
            if (asp <= 25 || f.vBarPct >= 40) {
                return 1;
            }
            // The wider the box, the taller the bar must be: a vBarPct of 35 allows an aspect
            // below 35 * 18 / 10 = 63, and 30 allows one below 54.
            if (f.vBarPct >= 30 && f.vBarPct < 40 && asp < f.vBarPct * 18 / 10) {
                return 1;
            }
        }
    }
    if (f.closedHoles > 0) {
        const int32_t r = RulesClosedHoles(view);
        if (IsDigit(r)) {
            return r;
        }
    }

    const StripStatus strips = MeasureStrips(strokeMask, strokeWidth, f);
    scratch.stripStatus = static_cast<int32_t>(strips);
    // With column strips too thin to compare, the vertical bar is the only evidence left.
    if (strips == StripStatus::Narrow) {
        return f.vBar == 1 ? 1 : kBoxUnusable;
    }
    if (strips != StripStatus::Computed) {
        return kBoxUnusable;
    }
    if (const int32_t r = RulesStrips(view); IsDigit(r)) {
        return r;
    }

    // Scaled turns a spread relative to the width into one relative to the height, so the limit of
    // 0.12 does not depend on how wide the box is. The alternative accepts a middle strip
    // averaging at most 1.2 stroke widths of ink per row.
    const bool narrowMiddle = (view.Scaled(f.midColSd) <= 0.12 && view.Scaled(f.botColSd) <= 0.12) || f.midInkSw <= 120;
    if (f.vBar == 1 && asp <= 60 && narrowMiddle && TestOne(view) == 1) {
        return 1;
    }
    if (f.closedHoles == 0) {
        if (const int32_t r = RulesBulges(view); IsDigit(r)) {
            return r;
        }
    }
    if (f.closedHoles >= 1) {
        const int32_t r = RulesOneHole(view);
        // Only these digits are accepted from the one-hole rules; another result is dropped and
        // the cascade goes on.
        if (r == 0 || r == 4 || r == 6 || r == 8 || r == 9) {
            return r;
        }
    }

    // Both ends are denser than the middle and the middle ink lies further right than the top, as
    // in a 2 or 3.
    if (f.topDens >= f.midDens + 3 && f.botDens >= f.midDens + 3 && f.midCol >= f.topCol + 3) {
        if (w >= 0.35 * h) {
            const int32_t r = TestTwoOrThree(view);
            if (r == 2 || r == 3) {
                return r;
            }
        }
        if (f.vBar != 1) {
            return kBoxUndecided;
        }
        // Clearing the flag ends the cascade as undecided just below. It also stays cleared in the
        // box, so JudgeBox skips its four-stem test.
        f.vBar = 0;
    }
    if (f.vBar != 1) {
        return kBoxUndecided;
    }
    if (f.topDens > f.midDens + 5 && f.botDens > f.midDens + 5 && f.midCol >= f.topCol + 4) {
        if (f.botSpread * 1.3 < f.botColSd || f.midSpread * 1.3 < f.midColSd) {
            f.vBar = 0;
        }
    }
    if (f.vBar != 1) {
        return kBoxUndecided;
    }
    if (f.midSpread <= 0.1 && TestOne(view) == 1) {
        return 1;
    }
    if ((f.midSpan > f.topSpan + 5 || f.topColSd + 0.4 < f.midColSd) && TestFourCrossbar(view) == 4) {
        return 4;
    }
    return kBoxUndecided;
}

// Reads strip features, so it may run only after MainCascade returned kBoxUndecided. The bottom is
// measured only when the top decides nothing; an early 5 or 7 leaves botShape and lowEnd as they
// were.
int32_t CNoBoxGrid::TopShapeRules(NoBox& box) {
    NoBoxFeatures& f = box.features;
    const BoxView view = ViewOf(box);
    const EndShape top = MeasureTopShape(view);
    f.topShape = top.shape;
    scratch.topBarRow = top.barRow;
    scratch.topEndRow = top.endRow;
    if (f.topShape == 1 && f.topColSd >= 0.22 && f.holes == 0 && TestFive(view) == 5) {
        return 5;
    }
    // The ink is heavy at the top, with both lower strips narrow and more than 15 points less
    // dense.
    if (f.topShape == 2 && view.Scaled(f.midColSd) < 0.12 && view.Scaled(f.botColSd) < 0.12 &&
        f.midDens + 15 < f.topDens && f.botDens + 15 < f.topDens) {
        return 7;
    }
    const EndShape bottom = MeasureBottomShape(view);
    f.botShape = bottom.shape;
    f.lowEnd = bottom.lowEnd;
    scratch.botBarRow = bottom.barRow;
    scratch.botEndRow = bottom.endRow;
    return kBoxUndecided;
}

int32_t CNoBoxGrid::JudgeBox(NoBox& box) {
    const int32_t main = MainCascade(box);
    // An unusable box stops here because its strip features may not have been computed.
    if (IsDigit(main) || main == kBoxUnusable) {
        return main;
    }
    if (const int32_t r = TopShapeRules(box); IsDigit(r)) {
        return r;
    }
    const NoBoxFeatures& f = box.features;
    const BoxView view = ViewOf(box);
    // The top must span less than four fifths of the middle: a midSpan of 70 gives a limit of 56,
    // so topSpan may be 55 at most.
    if (f.vBar == 1 && f.lowEnd == 1 && f.topSpan < f.midSpan * 80 / 100 && TestFourStem(view) == 4) {
        return 4;
    }
    // Top shapes 1 and 3 need a matching bottom shape to name a digit, while shape 2 is left to
    // RulesTopRight. A pair not listed stays undecided.
    switch (f.topShape) {
    case 1:
        if (f.botShape == 2) {
            return 5;
        }
        if (f.botShape == 3) {
            return 6;
        }
        break;
    case 2:
        if (const int32_t r = RulesTopRight(view); r >= 0) {
            return r;
        }
        break;
    case 3:
        if (f.botShape == 2) {
            return 9;
        }
        break;
    default:
        break;
    }
    return kBoxUndecided;
}

} // namespace zanto::engine
