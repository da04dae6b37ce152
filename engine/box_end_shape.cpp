// Top and bottom shape: find a wide bar near the end of the box, follow the stroke until
// the three column strips are no longer all inked, and read where it leaves.
#include "engine/box_end_shape.h"

#include "engine/box_strips.h"

#include <algorithm>
#include <array>

namespace zanto::engine {
namespace {

// rowInkPct smoothed over three rows; `edge` is the row that keeps its own value.
int32_t SmoothedInk(const BoxView& box, int32_t r, int32_t edge) {
    if (r == edge) {
        return box.Row(box.f.rowInkPct, r);
    }
    return (box.Row(box.f.rowInkPct, r - 1) + box.Row(box.f.rowInkPct, r) + box.Row(box.f.rowInkPct, r + 1)) / 3;
}

// Ink of each column strip in rows r and `other` (mean of the two) as a percentage of the
// strip width.
std::array<int32_t, 3> StripInk(const BoxView& box, const StripBounds& strips, int32_t r, int32_t other) {
    std::array<int32_t, 3> out{};
    for (int32_t s = 0; s < 3; ++s) {
        if (strips.size[s] > 0) {
            const int32_t mean = (box.Row(box.f.stripRowInk[s], other) + box.Row(box.f.stripRowInk[s], r)) / 2;
            out[s] = mean * 100 / strips.size[s];
        }
    }
    return out;
}

// Walks from the bar row by `step` to `limit` until, twice since the last fully inked row,
// a row has a strip at or below a fifth of its ink at the bar. Returns that row or -1.
int32_t BarEnd(const BoxView& box, int32_t bar, int32_t step, int32_t limit) {
    const StripBounds strips = SplitInThree(box.w);
    std::array<int32_t, 3> threshold = StripInk(box, strips, bar, bar - step);
    for (int32_t& t : threshold) {
        t = t * 2 / 10;
    }
    int32_t counter = 0;
    for (int32_t j = bar + step; step > 0 ? j <= limit : j >= limit; j += step) {
        const std::array<int32_t, 3> ink = StripInk(box, strips, j, j - step);
        const bool allInked = ink[0] > threshold[0] && ink[1] > threshold[1] && ink[2] > threshold[2];
        counter = allInked ? 0 : counter + 1;
        if (counter == 2) {
            return j;
        }
    }
    return -1;
}

// Means of the row profiles over three rows from `row` in direction `step`.
struct EndRows {
    int32_t centre = 0;
    double spread = 0.0;
    int32_t span = 0;
    int32_t ink = 0;
};

EndRows MeanOfThree(const BoxView& box, int32_t row, int32_t step) {
    EndRows m;
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t r = row + k * step;
        m.centre += box.Row(box.f.rowCentre, r);
        m.spread += box.Row(box.f.rowSpread, r);
        m.span += box.Row(box.f.rowSpanPct, r);
        m.ink += box.Row(box.f.rowInkPct, r);
    }
    m.centre /= 3;
    m.spread /= 3;
    m.span /= 3;
    m.ink /= 3;
    return m;
}

} // namespace

EndShape MeasureTopShape(const BoxView& box) {
    EndShape out;
    if (box.h <= 0 || box.h > kMaxBoxProfile) {
        return out;
    }
    const int32_t limit = std::min(box.w / 2, box.h - 1);
    int32_t best = SmoothedInk(box, 0, 0);
    int32_t below = 0;
    for (int32_t r = 1; r <= limit; ++r) {
        const int32_t t = SmoothedInk(box, r, 0);
        const bool risesAboveAll = t > best;
        best = std::max(best, t);
        if (out.barRow < 0 && risesAboveAll && t >= 60) {
            out.barRow = r;
        } else if (out.barRow >= 0 && t < 60 && ++below == 2) {
            break;
        }
    }
    if (best < 50 || out.barRow < 0) {
        return out;
    }
    out.endRow = BarEnd(box, out.barRow, +1, limit);
    if (out.endRow < 0) {
        return out;
    }
    const EndRows end = MeanOfThree(box, out.endRow, +1);
    const double v = box.Scaled(end.spread);
    if (v < 0.12 || end.ink <= 35) {
        if (end.centre < 40) {
            out.shape = 1;
            return out;
        }
        if (end.centre > 60) {
            out.shape = 2;
            return out;
        }
    }
    const bool centred = end.centre >= 40 && end.centre <= 60;
    if (v < 0.2 && end.span < 70) {
        out.shape = 0;
    } else {
        out.shape = centred ? 3 : 0;
    }
    return out;
}

EndShape MeasureBottomShape(const BoxView& box) {
    EndShape out;
    const int32_t h = box.h;
    if (h <= 0 || h > kMaxBoxProfile) {
        return out;
    }
    const int32_t limit = h * 40 / 100;
    const int32_t lowEndRow = h * 90 / 100;
    int32_t best = SmoothedInk(box, h - 1, h - 1);
    double widestSpread = box.Row(box.f.rowSpread, h - 1);
    int32_t barValue = 0;
    int32_t below = 0;
    for (int32_t r = h - 2; r >= limit; --r) {
        if (out.barRow >= 0 && box.Row(box.f.rowSpanPct, r) > 94) {
            break;
        }
        const int32_t t = SmoothedInk(box, r, h - 1);
        best = std::max(best, t);
        widestSpread = std::max(widestSpread, box.Row(box.f.rowSpread, r));
        if (t >= 60 && (out.barRow < 0 || t > barValue)) {
            out.barRow = r;
            barValue = t;
            below = 0;
        } else if (out.barRow >= 0 && t < 60) {
            ++below;
        }
        if (r == lowEndRow) {
            out.lowEnd = (best < 35 || widestSpread <= 0.13) ? 1 : 0;
        }
        if (below == 2) {
            break;
        }
    }
    if (best < 50 || out.barRow < 0) {
        return out;
    }
    // A bar above the last rows is a crossbar: only a narrow end below it gives a shape.
    if (out.barRow < h * 85 / 100) {
        out.shape = out.lowEnd == 1 ? 4 : 0;
        return out;
    }
    out.endRow = BarEnd(box, out.barRow, -1, limit);
    if (out.endRow < 0) {
        return out;
    }
    const EndRows end = MeanOfThree(box, out.endRow, -1);
    if (end.spread <= 0.12 || end.ink < 36) {
        if (end.centre < 31) {
            out.shape = 1;
            return out;
        }
        if (end.centre > 69) {
            out.shape = 2;
            return out;
        }
    }
    if (end.spread >= 0.2 && end.centre >= 40 && end.centre <= 60) {
        out.shape = 3;
    }
    return out;
}

} // namespace zanto::engine
