// Row and column profiles of a refitted stroke mask.
#include "engine/box_profiles.h"

#include "engine/box_stats.h"

#include <algorithm>
#include <cmath>

namespace zanto::engine {
namespace {

int32_t Percent(int32_t value) {
    return std::clamp(value, 0, 100);
}

} // namespace

bool MeasureProfiles(const BoxMask& mask, NoBoxFeatures& f) {
    const int32_t w = mask.Width();
    const int32_t h = mask.Height();
    // The size limits must be tested before the loops index the fixed-size profiles by row and
    // column. A mask with at least one set pixel also keeps rows.n and spanSum above 0 for the
    // divisions below. On false, f is left untouched.
    if (w <= 0 || h <= 0 || w > kMaxBoxProfile || h > kMaxBoxProfile || mask.CountSet() == 0) {
        return false;
    }
    Moments rows;
    Moments cols;
    int64_t spanSum = 0;
    int64_t rowSpanWeight = 0;
    int32_t centreMin = 0;
    int32_t centreMax = 0;
    f.colInk.fill(0);
    for (int32_t r = 0; r < h; ++r) {
        Moments rowCols;
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t c = 0; c < w; ++c) {
            if (mask.At(r, c) == 0) {
                continue;
            }
            rowCols.Add(c);
            rows.Add(r);
            cols.Add(c);
            ++f.colInk[c];
            if (first < 0) {
                first = c;
            }
            last = c;
        }
        const int32_t ink = static_cast<int32_t>(rowCols.n);
        f.rowInk[r] = ink;
        f.rowInkPct[r] = ink * 100 / w;
        if (ink > 0) {
            // Centres are percentages of the width. With w = 20 and ink in columns 4..7, the sum
            // 22 gives 2200 / 4 / 20 = 27. The span centre uses only the two end columns, so gaps
            // and uneven ink shift rowCentre but not rowSpanCentre.
            f.rowCentre[r] = static_cast<int32_t>(rowCols.sum * 100 / ink / w);
            f.rowSpread[r] = rowCols.Deviation() / w;
            f.rowSpan[r] = last - first + 1;
            f.rowSpanCentre[r] = (first + last) * 100 / 2 / w;
        } else {
            // An empty row below the first repeats the centre above it, so it adds no new extreme
            // to centreMin or centreMax.
            f.rowCentre[r] = r > 0 ? f.rowCentre[r - 1] : 0;
            f.rowSpread[r] = 0.0;
            f.rowSpan[r] = 0;
            f.rowSpanCentre[r] = 0;
        }
        f.rowSpanPct[r] = f.rowSpan[r] * 100 / w;
        spanSum += f.rowSpan[r];
        rowSpanWeight += static_cast<int64_t>(r) * f.rowSpan[r];
        centreMin = r == 0 ? f.rowCentre[r] : std::min(centreMin, f.rowCentre[r]);
        centreMax = r == 0 ? f.rowCentre[r] : std::max(centreMax, f.rowCentre[r]);
    }
    for (int32_t r = 0; r < h; ++r) {
        f.rowInkPct[r] = Percent(f.rowInkPct[r]);
        f.rowCentre[r] = Percent(f.rowCentre[r]);
        f.rowSpanPct[r] = Percent(f.rowSpanPct[r]);
        f.rowSpanCentre[r] = Percent(f.rowSpanCentre[r]);
    }

    f.totalPixels = static_cast<int32_t>(rows.n);
    f.inkDensity = f.totalPixels * 100 / h / w;
    // Rows count downwards, so subtracting from 100 makes a larger value mean higher in the box:
    // mean row 5 of 20 gives 75.
    f.rowMean = 100 - static_cast<int32_t>(std::trunc(rows.Mean() * 100 / h));
    f.rowStd = rows.Deviation() / h;
    f.centreRange = centreMax - centreMin;
    // Weights each row by its span instead of its pixel count, so background enclosed between the
    // outer pixels counts too.
    f.spanMean = 100 - static_cast<int32_t>(rowSpanWeight * 100 / spanSum / h);
    f.colMean = static_cast<int32_t>(std::trunc(cols.Mean() * 100 / w));
    f.colStd = cols.Deviation() / w;
    f.analysed = 1;
    return true;
}

} // namespace zanto::engine
