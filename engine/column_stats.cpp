// Per-column statistics of the text band: extent, vertical ink runs, gaps, the middle
// run, and the smoothed extent.
#include "engine/no_seg.h"

namespace zanto::engine {
namespace {

// Measures the ink of each column in the band and stores it in the shared columns array, which the
// two later passes refine. MeasureColumns has to run first: EraseShortMiddleRuns compares the
// middle runs of neighbouring columns, and SmoothColumnExtents averages their extents. Measuring
// adds to inkCount and leaves a column without ink untouched, so it counts on columns that were
// cleared beforehand.
bool Overlap(int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
    return (a1 <= a2 && a2 <= b1) || (a1 <= b2 && b2 <= b1) || (a2 <= a1 && a1 <= b2) || (a2 <= b1 && b1 <= b2);
}

void MeasureColumn(NoColumn& column, const BandMaps& maps, int32_t x) {
    const int32_t rows = maps.rows;
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t r = 0; r < rows; ++r) {
        if (maps.Ink(r, x)) {
            if (first < 0) {
                first = r;
            }
            last = r;
        }
    }
    if (first < 0) {
        return;
    }
    column.extent = last - first + 1;

    // Alternating run starts and ends, at most kRunSlots of them.
    int32_t bounds[kRunSlots] = {};
    int32_t held = 0;
    const auto record = [&](int32_t row) {
        if (held < kRunSlots) {
            bounds[held++] = row;
        }
    };
    for (int32_t r = first; r <= last; ++r) {
        const bool ink = maps.Ink(r, x);
        if (ink) {
            ++column.inkCount;
        }
        // The test for the first row comes first so that the row above it, which may lie outside
        // the band, is not read. Ink in rows 3 to 5 and 8 to 9 records 3, 5, 8, 9: two runs with a
        // gap from 6 to 7.
        if (r == first || (ink && !maps.Ink(r - 1, x))) {
            record(r);
        } else if (ink && r == last) {
            record(r);
        } else if (!ink && maps.Ink(r - 1, x)) {
            record(r - 1);
        }
    }
    column.runCount = held / 2;
    for (int32_t k = 0; k < column.runCount; ++k) {
        column.runStart[k] = bounds[2 * k];
        column.runEnd[k] = bounds[2 * k + 1];
    }
    column.gapCount = column.runCount - 1;
    for (int32_t k = 0; k < column.gapCount; ++k) {
        column.gapStart[k] = column.runEnd[k] + 1;
        column.gapEnd[k] = column.runStart[k + 1] - 1;
        column.gapLen[k] = column.gapEnd[k] - column.gapStart[k] + 1;
    }
    // Six bounds mean three complete runs. With more than three, the second run from the top still
    // counts as the middle one.
    if (held >= 6) {
        column.midStart = column.runStart[1];
        column.midEnd = column.runEnd[1];
        column.midLen = column.midEnd - column.midStart + 1;
    }
}

} // namespace

void CNoSeg::MeasureColumns(const BandMaps& maps) {
    for (int32_t x = 0; x < maps.cols; ++x) {
        MeasureColumn(columns[x], maps, x);
    }
}

void CNoSeg::EraseShortMiddleRuns() {
    // A middle run seen in fewer than five neighbouring columns is noise, not a bar.
    constexpr int32_t kShortStreak = 4;
    const auto erase = [&](int32_t x, int32_t streak) {
        if (streak < 1 || streak > kShortStreak) {
            return;
        }
        // The streak ends in the column before x: x = 12 with a streak of 3 clears columns 11, 10
        // and 9.
        for (int32_t c = x - 1; c >= x - streak; --c) {
            columns[c].midStart = 0;
            columns[c].midEnd = 0;
            columns[c].midLen = 0;
        }
    };
    int32_t streak = 0;
    for (int32_t x = 1; x < width; ++x) {
        const NoColumn& here = columns[x];
        const NoColumn& before = columns[x - 1];
        if (here.midLen == 0) {
            erase(x, streak);
            streak = 0;
        } else if (before.midLen == 0) {
            streak = 1;
        } else if (Overlap(before.midStart, before.midEnd, here.midStart, here.midEnd)) {
            ++streak;
        } else {
            // A middle run that jumps to other rows belongs to a different stroke, so the old
            // streak is closed and a new one starts here.
            erase(x, streak);
            streak = 1;
        }
    }
}

void CNoSeg::SmoothColumnExtents() {
    const int32_t w = width;
    const int32_t h = BandHeight();
    // The edge columns have one neighbour each, so the width must be at least 2. Inner columns
    // weigh 1-2-1: extents 10, 30, 10 give 80 / 4 = 20.
    columns[0].smoothExtent = (columns[0].extent + columns[1].extent) / 2;
    for (int32_t x = 1; x <= w - 2; ++x) {
        columns[x].smoothExtent = (columns[x - 1].extent + 2 * columns[x].extent + columns[x + 1].extent) / 4;
    }
    columns[w - 1].smoothExtent = (columns[w - 2].extent + columns[w - 1].extent) / 2;
    for (int32_t x = 0; x < w; ++x) {
        columns[x].extentPct = columns[x].smoothExtent * 100 / h;
    }
}

} // namespace zanto::engine
