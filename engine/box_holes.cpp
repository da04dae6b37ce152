// Hole rows from the background inside row spans, and the fill that follows each hole
// up and down through the mask.
#include "engine/box_holes.h"

#include <algorithm>
#include <vector>

namespace zanto::engine {
namespace {

// Gaps further right than this many are not considered as a seed.
constexpr int32_t kMaxSeedGaps = 10;

// Both ends are inclusive, so a gap of one column has left equal to right.
struct Gap {
    int32_t left = 0;
    int32_t right = 0;
};

// Background gaps between stroke pixels of one row, at most kMaxSeedGaps.
std::vector<Gap> InnerGaps(const BoxMask& mask, int32_t row) {
    std::vector<Gap> gaps;
    const int32_t w = mask.Width();
    int32_t c = 0;
    // The left margin is background outside the stroke, not a gap.
    while (c < w && mask.At(row, c) == 0) {
        ++c;
    }
    while (c < w && static_cast<int32_t>(gaps.size()) < kMaxSeedGaps) {
        while (c < w && mask.At(row, c) != 0) {
            ++c;
        }
        const int32_t start = c;
        while (c < w && mask.At(row, c) == 0) {
            ++c;
        }
        // A run that reaches the right edge has no stroke behind it and is dropped. In the row
        // 0110010 only columns 3..4 become a gap; column 0 and column 6 are margins.
        if (c < w && c > start) {
            gaps.push_back({start, c - 1});
        }
    }
    return gaps;
}

// Looks at three neighbouring cells of the given row, which lets the fill pass diagonally between
// stroke pixels. Columns outside the mask do not count as background.
bool BackgroundNear(const BoxMask& mask, int32_t row, int32_t c) {
    for (int32_t cc = c - 1; cc <= c + 1; ++cc) {
        if (mask.Contains(row, cc) && mask.At(row, cc) == 0) {
            return true;
        }
    }
    return false;
}

// Grows the fill from `from` (interval left..right) into the rows beyond it, one row per
// step in direction `step`. Returns the last row that marked cells.
int32_t Grow(const BoxMask& mask, int32_t from, int32_t left, int32_t right, int32_t step, int32_t mark, BoxMask& grid,
             HoleFill& fill) {
    const int32_t w = mask.Width();
    const int32_t h = mask.Height();
    int32_t lastMarked = from;
    // Each row first widens the interval over background to both sides, then marks the cells in it
    // that touch background of the row before. The marked extent becomes the interval for the next
    // row.
    for (int32_t r = from + step; r >= 0 && r < h; r += step) {
        int32_t lo = left;
        int32_t hi = right;
        for (int32_t c = left - 1; c >= 0 && mask.At(r, c) == 0; --c) {
            lo = c;
            // Reaching column 0 or w - 1 during the widening makes the hole open on that side,
            // before it is known which cells get marked.
            fill.left = fill.left || c == 0;
        }
        for (int32_t c = right + 1; c < w && mask.At(r, c) == 0; ++c) {
            hi = c;
            fill.right = fill.right || c == w - 1;
        }
        int32_t firstMarked = -1;
        int32_t lastMarkedCol = -1;
        for (int32_t c = std::max(lo, 0); c <= hi && c < w; ++c) {
            // Stroke pixels inside the interval are skipped without ending the row, so a fill can
            // go on along both sides of a stroke.
            if (mask.At(r, c) != 0 || !BackgroundNear(mask, r - step, c)) {
                continue;
            }
            grid.Set(r, c, mark);
            ++fill.cells;
            fill.rowSum += r;
            if (firstMarked < 0) {
                firstMarked = c;
            }
            lastMarkedCol = c;
        }
        // A row without a marked cell closes the hole in this direction; lastMarked then still
        // names the row before it, or the seed row.
        if (firstMarked < 0) {
            break;
        }
        lastMarked = r;
        left = firstMarked;
        right = lastMarkedCol;
    }
    // A seed in row 0 counts as open at the top even though there is no row above to grow into.
    if (lastMarked == 0 && step < 0) {
        fill.top = true;
    }
    if (lastMarked == h - 1 && step > 0) {
        fill.bottom = true;
    }
    return lastMarked;
}

// When second is set it lies below first; -1 stands for no hole.
struct HoleRows {
    int32_t first = -1;
    int32_t second = -1;
};

// Rows of at most two holes from the background inside the row spans; first = -1 when
// there is no hole.
HoleRows FindHoleRows(int32_t w, int32_t h, const NoBoxFeatures& f) {
    std::vector<int32_t> d(static_cast<std::size_t>(h), 0);
    for (int32_t r = 0; r < h; ++r) {
        d[r] = f.rowSpan[r] - f.rowInk[r];
    }
    // Short runs of background rows, and a run left open at the last row, are no hole.
    bool longRunLeft = false;
    for (int32_t r = 0; r < h;) {
        if (d[r] <= 0) {
            ++r;
            continue;
        }
        const int32_t start = r;
        while (r < h && d[r] > 0) {
            ++r;
        }
        // For h = 50 the limit is 6, so a run needs at least 7 rows. A run covering every row is
        // exempt from the open-end rule because it starts at row 0.
        const bool tooShort = r - start <= h * 12 / 100;
        const bool openAtEnd = r == h && start != 0;
        if (tooShort || openAtEnd) {
            std::fill(d.begin() + start, d.begin() + r, 0);
        } else {
            longRunLeft = true;
        }
    }
    if (!longRunLeft) {
        return {};
    }
    // Averages are read from d and written to s, so no row is averaged from already smoothed
    // neighbours. The first and last row keep their own value.
    std::vector<int32_t> s(d);
    for (int32_t r = 1; r + 1 < h; ++r) {
        s[r] = (d[r - 1] + d[r] + d[r + 1]) / 3;
    }
    // On equal values the uppermost row wins.
    const int32_t p = static_cast<int32_t>(std::max_element(s.begin(), s.end()) - s.begin());
    const int32_t top = s[p];
    // The peak must cover a fifth of the width: for w = 30 a value of 6 passes and 5 does not.
    if (top * 100 / w < 20) {
        return {};
    }
    int32_t q = -1;
    // The second hole is sought only on one side, above a peak in the lower half and otherwise
    // below. The walk first leaves the peak's own hole, down to a row under a fifth of the peak:
    // for top = 10 that is a value of 0 or 1. If no such row comes before the box ends, there is
    // no second hole.
    if (p > h / 2) {
        int32_t k = p;
        while (k >= 0 && s[k] >= top / 5) {
            --k;
        }
        for (int32_t r = 0; r < k; ++r) {
            if (q < 0 || s[r] > s[q]) {
                q = r;
            }
        }
    } else {
        int32_t k = p;
        while (k < h && s[k] >= top / 5) {
            ++k;
        }
        for (int32_t r = k + 1; r < h; ++r) {
            if (q < 0 || s[r] > s[q]) {
                q = r;
            }
        }
    }
    // The second peak needs half of the first, with top = 10 at least 5.
    if (q >= 0 && s[q] < top / 2) {
        q = -1;
    }
    if (q < 0) {
        return {p, -1};
    }
    // Sorted by row, which makes hole 1 the upper one whichever peak was higher.
    return {std::min(p, q), std::max(p, q)};
}

struct HoleFeatures {
    int32_t closed = 0;
    int32_t open = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t pos = 0;
    int32_t area = 0;
    int32_t height = 0;
};

// Needs a seeded fill, because pos divides by the cell count. With w = 10, h = 20, 45 cells,
// rowSum 225 and rows 3..8, area is 22, height 30 and pos 100 - 25 = 75; a larger pos means a
// higher hole.
HoleFeatures Describe(const HoleFill& fill, int32_t w, int32_t h) {
    HoleFeatures out;
    out.top = fill.top ? 1 : 0;
    out.bottom = fill.bottom ? 1 : 0;
    out.left = fill.left ? 1 : 0;
    out.right = fill.right ? 1 : 0;
    out.closed = (out.top | out.bottom | out.left | out.right) == 0 ? 1 : 0;
    out.open = 1 - out.closed;
    out.area = fill.cells * 100 / h / w;
    out.height = (fill.lastRow - fill.firstRow + 1) * 100 / h;
    out.pos = 100 - static_cast<int32_t>(fill.rowSum * 100 / h / fill.cells);
    return out;
}

} // namespace

// Seeds with the widest inner gap of the row and grows from it up, then down. A row outside the
// mask or without a gap returns an unseeded fill and leaves the grid untouched. The grid must
// already have the size of the mask.
HoleFill FillHole(const BoxMask& mask, int32_t row, int32_t mark, BoxMask& grid) {
    HoleFill fill;
    if (row < 0 || row >= mask.Height()) {
        return fill;
    }
    const std::vector<Gap> gaps = InnerGaps(mask, row);
    if (gaps.empty()) {
        return fill;
    }
    Gap seed = gaps.front();
    for (const Gap& gap : gaps) {
        // The strict comparison keeps the leftmost of equally wide gaps.
        if (gap.right - gap.left > seed.right - seed.left) {
            seed = gap;
        }
    }
    fill.seeded = true;
    for (int32_t c = seed.left; c <= seed.right; ++c) {
        grid.Set(row, c, mark);
        ++fill.cells;
        fill.rowSum += row;
    }
    // Both directions start from the seed row, which was counted above, and add to the same fill,
    // so its cells and edge flags cover the whole hole.
    fill.firstRow = Grow(mask, row, seed.left, seed.right, -1, mark, grid, fill);
    fill.lastRow = Grow(mask, row, seed.left, seed.right, +1, mark, grid, fill);
    return fill;
}

// Relies on rowSpan, rowInk and totalPixels of the same mask being computed beforehand. All hole
// fields are zeroed first, so each early return reports no hole.
void MeasureHoles(const BoxMask& mask, BoxMask& grid, NoBoxFeatures& f) {
    const int32_t w = mask.Width();
    const int32_t h = mask.Height();
    f.holes = f.closedHoles = 0;
    f.hole1Closed = f.hole1Open = f.hole1Top = f.hole1Bottom = f.hole1Left = f.hole1Right = 0;
    f.hole1Pos = f.hole1Area = f.hole1Height = 0;
    f.hole2Closed = f.hole2Open = f.hole2Top = f.hole2Bottom = f.hole2Left = f.hole2Right = 0;
    f.hole2Pos = f.hole2Area = f.hole2Height = 0;
    if (w <= 0 || h <= 0 || h > kMaxBoxProfile) {
        return;
    }
    int64_t spanSum = 0;
    for (int32_t r = 0; r < h; ++r) {
        spanSum += f.rowSpan[r];
    }
    // Stops when background inside the spans is under one percent of the box: for 20 by 30 pixels,
    // 5 cells give 0 and 6 give 1.
    if ((spanSum - f.totalPixels) * 100 / w / h == 0) {
        return;
    }
    const HoleRows rows = FindHoleRows(w, h, f);
    if (rows.first < 0) {
        return;
    }
    grid.Reset(w, h);
    const HoleFill first = FillHole(mask, rows.first, 1, grid);
    // The row was picked from averaged values and need not have a gap itself; the second row is
    // then not tried either.
    if (!first.seeded) {
        return;
    }
    const HoleFeatures one = Describe(first, w, h);
    f.hole1Closed = one.closed;
    f.hole1Open = one.open;
    f.hole1Top = one.top;
    f.hole1Bottom = one.bottom;
    f.hole1Left = one.left;
    f.hole1Right = one.right;
    f.hole1Pos = one.pos;
    f.hole1Area = one.area;
    f.hole1Height = one.height;
    f.holes = 1;
    f.closedHoles = one.closed;
    if (rows.second >= 0) {
        // Grow tests the mask and not the grid, so marks of hole 1 do not stop this fill.
        const HoleFill second = FillHole(mask, rows.second, 2, grid);
        if (second.seeded) {
            const HoleFeatures two = Describe(second, w, h);
            f.hole2Closed = two.closed;
            f.hole2Open = two.open;
            f.hole2Top = two.top;
            f.hole2Bottom = two.bottom;
            f.hole2Left = two.left;
            f.hole2Right = two.right;
            f.hole2Pos = two.pos;
            f.hole2Area = two.area;
            f.hole2Height = two.height;
            f.holes = 2;
            f.closedHoles += two.closed;
        }
    }
    // Only the count is reset when both holes are open; the hole1 and hole2 fields keep their
    // values.
    if (f.closedHoles == 0) {
        f.holes = 0;
    }
}

} // namespace zanto::engine
