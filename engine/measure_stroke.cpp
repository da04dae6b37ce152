// Typical stroke width of the digits: the most frequent length of the ink runs that lie
// wholly inside a row or a column of the band.
#include "engine/no_data.h"

#include <algorithm>
#include <cstddef>

namespace zanto::engine {
namespace {

// Counts the closed ink runs of one line; dot(i) tells whether position i is ink.
template <typename Dot>
void CountRuns(int32_t length, Dot dot, int32_t longest, std::array<int32_t, kRunHistogramSize>& histogram) {
    int32_t runStart = -1;
    for (int32_t i = 0; i < length; ++i) {
        if (dot(i)) {
            if (runStart < 0) {
                runStart = i;
            }
            continue;
        }
        // A run is closed by this background pixel; it counts unless it began the line.
        if (runStart > 0) {
            const int32_t runLength = i - runStart;
            if (runLength <= longest) {
                ++histogram[runLength];
            }
        }
        runStart = -1;
    }
}

} // namespace

void CNoData::MeasureStroke() {
    // Runs longer than the histogram holds are not counted, which keeps a band taller than
    // 300 rows measurable.
    runHistogramBound = std::min((bandBottom - bandTop) / 3, kRunHistogramSize - 1);
    runHistogram.fill(0);
    const int32_t longest = runHistogramBound;

    for (int32_t y = bandTop; y <= bandBottom; ++y) {
        const NoPixel* row = &Pixel(0, y);
        CountRuns(
            width, [&](int32_t x) { return row[x].fontDot == 1; }, longest, runHistogram);
    }
    const int32_t rows = BandHeight();
    for (int32_t x = 0; x < width; ++x) {
        const NoPixel* column = &Pixel(x, bandTop);
        CountRuns(
            rows, [&](int32_t r) { return column[static_cast<std::size_t>(r) * width].fontDot == 1; }, longest,
            runHistogram);
    }

    strokeWidth = 0;
    int32_t bestCount = 0;
    for (int32_t k = 1; k <= longest - 2; ++k) {
        if (runHistogram[k] > bestCount) {
            bestCount = runHistogram[k];
            strokeWidth = k;
        }
    }
}

} // namespace zanto::engine
