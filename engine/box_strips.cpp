// Ink statistics of the three column strips and the three row strips of a box.
#include "engine/box_strips.h"

#include "engine/box_stats.h"

#include <algorithm>
#include <cmath>

namespace zanto::engine {

// The sizes add up to n and the parts leave no gap: 10 gives sizes 3, 4, 3 at 0, 3, 7, and 11
// gives 4, 3, 4 at 0, 4, 7. Zero or a negative n gives three empty parts at 0.
StripBounds SplitInThree(int32_t n) {
    const int32_t base = std::max(n, 0) / 3;
    const int32_t rest = std::max(n, 0) % 3;
    StripBounds b;
    b.size = {base + (rest == 2 ? 1 : 0), base + (rest == 1 ? 1 : 0), base + (rest == 2 ? 1 : 0)};
    b.start = {0, b.size[0], b.size[0] + b.size[1]};
    return b;
}

// Needs MeasureProfiles to have run on the same mask, because the row strips average its rowSpread
// and rowSpan. On any status but Computed the scalar strip features keep their previous values, so
// callers must check the status before reading them.
StripStatus MeasureStrips(const BoxMask& mask, int32_t sw, NoBoxFeatures& f) {
    const int32_t w = mask.Width();
    const int32_t h = mask.Height();
    const int32_t stroke = std::max(sw, 1);
    const StripBounds cols = SplitInThree(w);
    const StripBounds rows = SplitInThree(h);
    for (auto& strip : f.stripRowInk) {
        strip.fill(0);
    }
    for (auto& strip : f.stripColInk) {
        strip.fill(0);
    }
    f.centrePair.fill(0);
    f.stripsUsable = 0;
    f.stripsComputed = 0;
    // This test follows the clearing, so a rejected box does not keep strip profiles from an
    // earlier measurement.
    if (w <= 0 || h <= 0 || w > kMaxBoxProfile || h > kMaxBoxProfile) {
        return StripStatus::NotComputed;
    }

    std::array<Moments, 3> colStripRows;
    std::array<Moments, 3> rowStripCols;
    for (int32_t s = 0; s < 3; ++s) {
        for (int32_t r = 0; r < h; ++r) {
            for (int32_t c = cols.start[s]; c < cols.start[s] + cols.size[s]; ++c) {
                if (mask.At(r, c) != 0) {
                    ++f.stripRowInk[s][r];
                    // Column strips collect row positions and row strips collect column positions.
                    // Each strip therefore tells where its ink lies along its own length.
                    colStripRows[s].Add(r);
                }
            }
        }
        for (int32_t r = rows.start[s]; r < rows.start[s] + rows.size[s]; ++r) {
            for (int32_t c = 0; c < w; ++c) {
                if (mask.At(r, c) != 0) {
                    ++f.stripColInk[s][c];
                    rowStripCols[s].Add(c);
                }
            }
        }
    }
    for (int32_t r = 0; r < h; ++r) {
        // Adds the cells of columns w/2 and w/2 + 1, which are 5 and 6 for w = 10. In a box under
        // 3 columns wide the second lies outside the mask and reads as 0.
        f.centrePair[r] = mask.At(r, w / 2) + mask.At(r, w / 2 + 1);
    }

    // Six columns are the least that pass: a width of 5 splits into 2, 1, 2 and 6 into 2, 2, 2.
    if (*std::min_element(cols.size.begin(), cols.size.end()) < 2) {
        return StripStatus::Narrow;
    }
    f.stripsUsable = 1;
    const auto emptyStrip = [](const Moments& m) { return m.n == 0; };
    // Above 6 rows each row strip has at least 2 rows, so stripH is never 0 below. Requiring ink
    // in all six strips keeps the means from being the 0 that Moments returns for no data.
    if (h <= 6 || std::any_of(colStripRows.begin(), colStripRows.end(), emptyStrip) ||
        std::any_of(rowStripCols.begin(), rowStripCols.end(), emptyStrip)) {
        return StripStatus::NotComputed;
    }

    std::array<int32_t, 3> colDens{};
    std::array<int32_t, 3> colRow{};
    std::array<double, 3> colSpread{};
    for (int32_t s = 0; s < 3; ++s) {
        const Moments& m = colStripRows[s];
        // Ink as a percentage of the strip's area, truncated at each division: 30 pixels in a
        // strip 4 wide and 20 high give 3000 / 20 / 4 = 37.
        colDens[s] = static_cast<int32_t>(m.n * 100 / h / cols.size[s]);
        colRow[s] = 100 - static_cast<int32_t>(std::trunc(m.Mean() * 100 / h));
        colSpread[s] = m.Deviation() / h;
    }
    f.leftDens = colDens[kStripFirst];
    f.centreDens = colDens[kStripMiddle];
    f.rightDens = colDens[kStripLast];
    f.leftRow = colRow[kStripFirst];
    f.centreRow = colRow[kStripMiddle];
    f.rightRow = colRow[kStripLast];
    f.leftSpread = colSpread[kStripFirst];
    f.centreSpread = colSpread[kStripMiddle];
    f.rightSpread = colSpread[kStripLast];

    std::array<int32_t, 3> dens{};
    std::array<int32_t, 3> meanCol{};
    std::array<double, 3> colSd{};
    std::array<double, 3> spread{};
    std::array<int32_t, 3> inkSw{};
    std::array<int32_t, 3> span{};
    std::array<int32_t, 3> spanSw{};
    int64_t pixels = 0;
    int64_t spanTotal = 0;
    for (int32_t s = 0; s < 3; ++s) {
        const Moments& m = rowStripCols[s];
        const int32_t stripH = rows.size[s];
        double spreadSum = 0.0;
        int64_t spanSum = 0;
        for (int32_t r = rows.start[s]; r < rows.start[s] + stripH; ++r) {
            // Averages the spread within single rows, while colSd below pools all pixels of the
            // strip. A slanted thin stroke has a small spread but a large colSd, because its
            // position shifts from row to row. Empty rows add 0 and still count in stripH.
            spreadSum += f.rowSpread[r];
            spanSum += f.rowSpan[r];
        }
        dens[s] = static_cast<int32_t>(m.n * 100 / w / stripH);
        meanCol[s] = static_cast<int32_t>(std::trunc(m.Mean() * 100 / w));
        colSd[s] = m.Deviation() / w;
        spread[s] = spreadSum / stripH;
        // Mean ink per row in hundredths of the stroke width: 30 pixels over 5 rows with a stroke
        // of 5 give 120, or 1.2 strokes per row.
        inkSw[s] = static_cast<int32_t>(m.n * 100 / stroke / stripH);
        span[s] = static_cast<int32_t>(spanSum * 100 / w / stripH);
        spanSw[s] = static_cast<int32_t>(spanSum * 100 / stroke / stripH);
        pixels += m.n;
        spanTotal += spanSum;
    }
    f.topDens = dens[kStripFirst];
    f.midDens = dens[kStripMiddle];
    f.botDens = dens[kStripLast];
    f.topCol = meanCol[kStripFirst];
    f.midCol = meanCol[kStripMiddle];
    f.botCol = meanCol[kStripLast];
    f.topColSd = colSd[kStripFirst];
    f.midColSd = colSd[kStripMiddle];
    f.botColSd = colSd[kStripLast];
    f.topSpread = spread[kStripFirst];
    f.midSpread = spread[kStripMiddle];
    f.botSpread = spread[kStripLast];
    f.topInkSw = inkSw[kStripFirst];
    f.midInkSw = inkSw[kStripMiddle];
    f.botInkSw = inkSw[kStripLast];
    f.topSpan = span[kStripFirst];
    f.midSpan = span[kStripMiddle];
    f.botSpan = span[kStripLast];
    f.topSpanSw = spanSw[kStripFirst];
    f.midSpanSw = spanSw[kStripMiddle];
    f.botSpanSw = spanSw[kStripLast];
    // The row strips cover each row once, so their sums are whole-box totals and are divided by h
    // instead of a strip height.
    f.totalDens = static_cast<int32_t>(pixels * 100 / w / h);
    f.totalInkSw = static_cast<int32_t>(pixels * 100 / stroke / h);
    f.totalSpanSw = static_cast<int32_t>(spanTotal * 100 / stroke / h);
    f.stripsComputed = 1;
    return StripStatus::Computed;
}

} // namespace zanto::engine
