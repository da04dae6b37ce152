// First-pass tests that separate look-alike digits: 3 from 7 by the shape of the region
// open to the left, and 1 from 4 among solid candidates by the width of their rows.
#include "engine/no_seg.h"

#include <algorithm>
#include <vector>

namespace zanto::engine {

// Tells two pairs of digits apart by integer percentages, giving kUndecided when no test settles
// the case. ThreeOrSeven needs the kLabelUpper labels already in the maps and tries its tests in
// order: position, bulges, then ink density. OneOrFour ignores labels and measures the ink span of
// the rows from two to four fifths of the height. strokeWidth and charWidth are divisors and must
// not be zero.
int32_t CNoSeg::ThreeOrSeven(const NoCharRec& cand, const BandMaps& maps) const {
    const int32_t h = maps.rows;
    const int32_t sw = strokeWidth;
    const int32_t firstCol = std::max(cand.x0 + 2, 0);
    const int32_t lastCol = std::min(cand.x1, maps.cols - 1);

    // Label-1 pixels per row.
    std::vector<int32_t> n(static_cast<std::size_t>(h), 0);
    int32_t f = -1;
    int32_t l = -1;
    int64_t total = 0;
    int64_t rowSum = 0;
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = firstCol; c <= lastCol; ++c) {
            if (maps.Label(r, c) == kLabelUpper) {
                ++n[r];
            }
        }
        if (n[r] > 0) {
            if (f < 0) {
                f = r;
            }
            l = r;
            total += n[r];
            rowSum += int64_t{n[r]} * r;
        }
    }
    // This also catches a map without rows, before h serves as index or divisor.
    if (total == 0) {
        return kUndecided;
    }
    const double meanRow = static_cast<double>(rowSum) / static_cast<double>(total);

    // A region that starts well below the top and reaches the bottom, weighted high: 7.
    if (f * 100 / sw >= 75 && ((h - l) * 100 - 100) / sw <= 25) {
        // t tells how far down the region its mean row lies, in percent. With f = 5, l = 29 and a
        // mean of 14 it is 900 / 25 = 36, and 64 >= 56 gives 7.
        const int32_t t = static_cast<int32_t>((meanRow - f) * 100 / (l - f + 1));
        if (100 - t >= 56) {
            return 7;
        }
    }

    const auto at = [&](int32_t r) { return r >= 0 && r < h ? n[r] : 0; };
    std::vector<int32_t> m(static_cast<std::size_t>(h), 0);
    for (int32_t r = 1; r <= h - 2; ++r) {
        m[r] = (at(r - 1) + at(r) + at(r + 1)) / 3;
    }
    m[0] = (at(0) + at(1)) / 2;
    m[h - 1] = (at(h - 2) + at(h - 1)) / 2;

    // Both searches run inwards from an end, pass over equal rows and stop at a fall after a rise,
    // which yields the outermost bulges. A maximum on row 0 does not stop the downward search.
    int32_t p1 = 0;
    int32_t m1 = 0;
    for (int32_t r = 0, best = 0; r < h; ++r) {
        if (m[r] > best) {
            best = m[r];
            p1 = r;
            m1 = best;
        } else if (m[r] < best && p1 > 0) {
            break;
        }
    }
    int32_t p2 = h - 1;
    int32_t m2 = 0;
    for (int32_t r = h - 1, best = 0; r >= 0; --r) {
        if (m[r] > best) {
            best = m[r];
            p2 = r;
            m2 = best;
        } else if (m[r] < best && p2 != 0) {
            break;
        }
    }

    // One bulge of the region: 7; two with a waist between them: 3.
    if (std::abs(p2 - p1) * 100 / h <= 10) {
        return 7;
    }
    const int32_t highest = std::max(m1, m2);
    // Sparse labels can round every average down to 0, which must not become a divisor.
    if (highest > 0) {
        int32_t waist = m[std::min(p1, p2)];
        for (int32_t r = std::min(p1, p2); r <= std::max(p1, p2); ++r) {
            waist = std::min(waist, m[r]);
        }
        // Bulges of 10 and 8 with a waist of 6 give 60, a 3; a waist of 7 leaves it to the
        // densities.
        if (waist * 100 / highest <= 60) {
            return 3;
        }
    }

    // Ink densities above, beside and below the region.
    const int32_t cols = cand.x1 - cand.x0 - 1;
    const auto density = [&](int32_t rowFirst, int32_t rowLast) {
        const int32_t rows = rowLast - rowFirst + 1;
        if (rows <= 0 || cols <= 0) {
            return 0;
        }
        int32_t count = 0;
        for (int32_t r = rowFirst; r <= rowLast; ++r) {
            for (int32_t c = firstCol; c <= lastCol; ++c) {
                count += maps.Ink(r, c) ? 1 : 0;
            }
        }
        return count * 100 / rows / cols;
    };
    const int32_t r1 = density(0, f - 1);
    const int32_t r2 = density(f, l);
    const int32_t r3 = density(l + 1, h - 1);
    const int32_t q1 = f * 100 / h;
    const int32_t q3 = (h - l - 1) * 100 / h;
    const int32_t k = r2 * 3 / 2;
    const int32_t cy = ((f + l) * 100 / h) / 2;
    const int32_t cm = static_cast<int32_t>(meanRow * 100 / h);
    // A dense bar above the region fits both digits; a second one below makes it a 3. With r2 =
    // 40, k is 60, so r1 = 80, q1 = 12 and r3 = 30 give 7.
    if (r1 >= k && r1 >= 65 && q1 >= 9) {
        return r3 < k || r3 < 65 || q3 < 9 ? 7 : 3;
    }
    if (q1 >= 10 && q3 >= 10 && cy >= 45 && cy <= 55 && cm >= 45 && cm <= 55) {
        return 3;
    }
    return kUndecided;
}

int32_t CNoSeg::OneOrFour(const NoCharRec& cand, const BandMaps& maps) const {
    const int32_t h = maps.rows;
    const auto ink = [&](int32_t r, int32_t c) { return c >= 0 && c < maps.cols && maps.Ink(r, c); };
    int32_t wideRows = 0;
    int32_t thinRows = 0;
    int32_t rows = 0;
    for (int32_t r = 2 * h / 5; r <= 4 * h / 5 && r < h; ++r) {
        ++rows;
        int32_t a = -1;
        int32_t b = -1;
        for (int32_t c = cand.bodyStart; c <= cand.bodyEnd; ++c) {
            if (ink(r, c)) {
                if (a < 0) {
                    a = c;
                }
                b = c;
            }
        }
        int32_t len = 0;
        if (a >= 0) {
            // Ink that touches an edge of the body columns is followed outwards, at most to x0 or
            // x1.
            if (a == cand.bodyStart) {
                while (a - 1 >= cand.x0 && ink(r, a - 1)) {
                    --a;
                }
            }
            if (b == cand.bodyEnd) {
                while (b + 1 <= cand.x1 && ink(r, b + 1)) {
                    ++b;
                }
            }
            len = b - a + 1;
        }
        const int32_t w1 = len * 100 / cand.charWidth;
        const int32_t w2 = len * 100 / h;
        if (w1 > 84 && w2 > 44) {
            ++wideRows;
        }
        if (w2 < 31) {
            ++thinRows;
        }
    }
    // For h = 30, rows 12 to 24 are measured, 13 in all: three wide rows make a 4, otherwise
    // eleven thin ones (1100 / 13 = 84) make a 1. Rows without ink count as thin.
    if (wideRows >= std::max(h / 10, 3)) {
        return 4;
    }
    if (rows > 0 && thinRows * 100 / rows > 79) {
        return 1;
    }
    return kUndecided;
}

} // namespace zanto::engine
