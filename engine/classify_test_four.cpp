// Tests F4a, F4b and F4c: the shapes of a 4 whose crossbar and stem the cascade has not
// yet recognised.
#include "engine/classify_tests.h"

namespace zanto::engine {
namespace {

// The middle of the box spans clearly more than its top.
bool WidensBelowTop(const BoxView& box) {
    return box.f.midSpan > box.f.topSpan * 13 / 10 || box.f.topSpan + 15 < box.f.midSpan;
}

// The rows from `first` to the last lean right of a third of the box (at least two rows).
bool StemRightOfThird(const BoxView& box, int32_t first) {
    if (first < 0 || box.h - first < 2) {
        return false;
    }
    return box.MeanOver(box.f.rowCentre, first, box.h - 1) > 39;
}

// First row from `from` downward whose rowInkPct is below 61, or -1.
int32_t FirstNarrowRow(const BoxView& box, int32_t from) {
    for (int32_t r = from; r < box.h; ++r) {
        if (box.Row(box.f.rowInkPct, r) < 61) {
            return r;
        }
    }
    return -1;
}

// Mean rowSpan/w over rows first..first+count-1.
double MeanSpanShare(const BoxView& box, int32_t first, int32_t count) {
    double sum = 0.0;
    for (int32_t r = first; r < first + count; ++r) {
        sum += static_cast<double>(box.Row(box.f.rowSpan, r)) / box.w;
    }
    return sum / count;
}

} // namespace

int32_t TestFourStem(const BoxView& box) {
    if (!WidensBelowTop(box)) {
        return kBoxUndecided;
    }
    return StemRightOfThird(box, FirstNarrowRow(box, 1)) ? 4 : kBoxUndecided;
}

int32_t TestFourCrossbar(const BoxView& box) {
    const int32_t h = box.h;
    int32_t r = h - 1;
    while (r >= h / 2 && box.Row(box.f.rowInkPct, r) < 80 && box.Row(box.f.rowSpread, r) < 0.2) {
        --r;
    }
    if (r < h / 2 || r <= 0 || r >= h - 3) {
        return kBoxUndecided;
    }
    int32_t stem = r;
    while (stem < h && box.Row(box.f.rowSpread, stem) >= 0.15) {
        ++stem;
    }
    if (stem >= h) {
        return kBoxUndecided;
    }
    return StemRightOfThird(box, stem) ? 4 : kBoxUndecided;
}

int32_t TestFourTriangle(const BoxView& box) {
    const int32_t h = box.h;
    if (!WidensBelowTop(box) || box.w <= 0) {
        return kBoxUndecided;
    }
    const int32_t limit = h * 40 / 100;
    int32_t bar = h - 1;
    while (bar >= limit && box.Row(box.f.rowInkPct, bar) < 81) {
        --bar;
    }
    if (bar < limit) {
        return kBoxUndecided;
    }
    int32_t wideRows = 0;
    int32_t hollowRows = 0;
    int32_t narrowRun = 0;
    int32_t stop = -1;
    for (int32_t r = bar; r >= limit; --r) {
        if (box.Row(box.f.rowInkPct, r) > 79) {
            ++wideRows;
        }
        if (box.Row(box.f.rowSpan, r) > box.Row(box.f.rowInk, r)) {
            ++hollowRows;
        }
        narrowRun = box.Row(box.f.rowSpanPct, r) < 51 ? narrowRun + 1 : 0;
        if (narrowRun >= 2 && (bar - r + 1) * 100 / h < 30) {
            return kBoxUndecided;
        }
        if (wideRows >= 1 && hollowRows >= 2) {
            stop = r;
            break;
        }
    }
    if (stop < 0 || !StemRightOfThird(box, FirstNarrowRow(box, bar + 1))) {
        return kBoxUndecided;
    }
    const int32_t stretch = bar - (stop + 2) + 1;
    if (stretch < 2 || stretch * 100 / h >= 36) {
        return kBoxUndecided;
    }
    const int32_t part = bar / 3;
    if (part == 0) {
        return kBoxUndecided;
    }
    const double d1 = MeanSpanShare(box, 0, part);
    const double d2 = MeanSpanShare(box, part, part);
    const double d3 = MeanSpanShare(box, 2 * part, part);
    return d1 < d2 && d2 < d3 && d1 < 0.6 * d3 ? 4 : kBoxUndecided;
}

} // namespace zanto::engine
