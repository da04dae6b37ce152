// The second pass over all boxes: first-pass digits stand, too small boxes are marked,
// every other box is refitted and judged.
#include "engine/box_grid.h"

#include "engine/box_refit.h"
#include "engine/box_view.h"
#include "engine/classify_tests.h"

#include <algorithm>

namespace zanto::engine {

// Box edges are inclusive, so both sizes add 1. The mask is filled in box coordinates (row 0 is
// box.top), and the cuts found there are then carried over to the image coordinates of the box.
bool CNoBoxGrid::RefitBox(NoBox& box) {
    const int32_t w = box.x1 - box.x0 + 1;
    const int32_t h = box.bottom - box.top + 1;
    // Cleared ahead of the early return, so no marks of the previous box stay behind.
    holeGrid.Clear();
    if (w <= 0 || h <= 0 || w > kMaxBoxSums || h > kMaxBoxSums) {
        strokeMask.Clear();
        return false;
    }
    strokeMask.Reset(w, h);
    if (GeometryValid()) {
        for (int32_t r = 0; r < h; ++r) {
            const int32_t y = box.top + r;
            for (int32_t c = 0; c < w; ++c) {
                const int32_t x = box.x0 + c;
                // A box may reach past the image; the range tests must come before Pixel, and such
                // cells are not set.
                if (x >= 0 && x < width && y >= 0 && y < height && Pixel(x, y).fontDot != 0) {
                    strokeMask.Set(r, c, 1);
                }
            }
        }
    }
    scratch.middleRow = (box.top + box.bottom) / 2 - box.top;
    const RefitResult fit = RefitStroke(strokeMask, scratch.middleRow, box.features);
    scratch.middleRuns = fit.middleRuns;
    // With x0 = 100, x1 = 119, dropLeft = 3 and dropRight = 2 the box becomes 103..117, 15 wide.
    // Without a trim the size and aspect set earlier stay in force.
    if (fit.trimmed) {
        scratch.dropLeft = fit.dropLeft;
        scratch.dropRight = fit.dropRight;
        scratch.dropTop = fit.dropTop;
        scratch.dropBottom = fit.dropBottom;
        box.x0 += fit.dropLeft;
        box.x1 -= fit.dropRight;
        box.top += fit.dropTop;
        box.bottom -= fit.dropBottom;
        box.boxWidth = box.x1 - box.x0 + 1;
        box.boxHeight = box.bottom - box.top + 1;
        box.aspect = box.boxHeight > 0 ? box.boxWidth * 100 / box.boxHeight : 0;
    }
    return box.boxWidth > 0 && box.boxHeight > 0 && strokeMask.CountSet() > 0;
}

int32_t CNoBoxGrid::LastChance(const NoBox& box) const {
    return TestLastChance(BoxView{box.features, box.boxWidth, box.boxHeight, box.aspect});
}

int32_t CNoBoxGrid::ClassifyBoxes() {
    const int32_t count = std::clamp(boxCount, 0, kMaxBoxes);
    const int32_t bandHeight = BandHeight();
    int32_t judged = 0;
    for (int32_t i = 0; i < count; ++i) {
        NoBox& box = boxes[i];
        digits[i] = kCodeNotRecognised;
        scratch = BoxScratch{};
        if (box.firstDigit >= 0) {
            digits[i] = box.firstDigit;
        } else {
            // RefitBox moves top and bottom, so judging starts again from the whole band.
            box.top = bandTop;
            box.bottom = bandBottom;
            box.boxHeight = bandHeight;
            // Edges are inclusive: columns 10..12 give a difference of 2 and are too few, 10..13
            // pass.
            if (box.boxWidth < 3 || box.x1 - box.x0 < 3 || bandHeight < 5) {
                digits[i] = kCodeTooSmall;
            } else {
                box.features = NoBoxFeatures{};
                int32_t code = JudgeBox(box);
                // kBoxUnusable gets no last chance.
                if (code == kBoxUndecided) {
                    const int32_t last = LastChance(box);
                    code = (last == 2 || last == 3) ? last : kBoxUndecided;
                }
                // Any other code leaves kCodeNotRecognised in place. A digit is also kept in
                // firstDigit, which makes a later call take it over unexamined.
                if (code >= 0 && code <= 9) {
                    digits[i] = code;
                    box.firstDigit = code;
                }
            }
        }
        if (digits[i] != kCodeTooSmall) {
            ++judged;
        }
    }
    return judged;
}

} // namespace zanto::engine
