// Sideways bulges of a stroke from the monotone runs of its row-centre profile.
#include "engine/box_bulges.h"

#include "engine/bspline.h"

#include <vector>

namespace zanto::engine {
namespace {

// More qualifying runs than this in one direction: the profile is too restless to judge.
constexpr int32_t kMaxRunsPerDirection = 7;

// A stretch of rows whose centre moves one way: rows first..last each differ from the row
// before by the same sign. Its total change is counted from the row before first.
struct MonotoneRun {
    int32_t first = 0;
    int32_t last = 0;
    int32_t sign = 0;
};

std::vector<double> SmoothedCentres(int32_t h, const NoBoxFeatures& f) {
    std::vector<double> smoothed(static_cast<std::size_t>(h), 0.0);
    for (int32_t r = 0; r < h; ++r) {
        if (r == 0 || r == h - 1) {
            smoothed[r] = f.rowCentre[r];
        } else {
            smoothed[r] = (f.rowCentre[r - 1] + f.rowCentre[r] + f.rowCentre[r + 1]) / 3;
        }
    }
    return ClampedBSpline(smoothed);
}

int32_t SignOf(double change) {
    return change > 0.0 ? 1 : (change < 0.0 ? -1 : 0);
}

// Runs of equal, non-zero sign from the first row that changes down to the limit row; a
// row without change ends a run and starts none.
std::vector<MonotoneRun> MonotoneRuns(const std::vector<double>& v, int32_t limit) {
    std::vector<MonotoneRun> runs;
    const int32_t h = static_cast<int32_t>(v.size());
    MonotoneRun current;
    for (int32_t r = 1; r < h && r <= limit; ++r) {
        const int32_t sign = SignOf(v[r] - v[r - 1]);
        if (sign != 0 && sign == current.sign) {
            current.last = r;
            continue;
        }
        if (current.sign != 0) {
            runs.push_back(current);
        }
        current = sign != 0 ? MonotoneRun{r, r, sign} : MonotoneRun{};
    }
    if (current.sign != 0) {
        runs.push_back(current);
    }
    return runs;
}

bool Qualifies(const MonotoneRun& run, const std::vector<double>& v) {
    const int32_t length = run.last - run.first + 1;
    const double change = v[run.last] - v[run.first - 1];
    if (run.sign > 0) {
        return ((length > 2 && change >= 15) || (length > 1 && change >= 20)) && v[run.last] >= 70;
    }
    return ((length > 2 && change <= -15) || (length > 1 && change <= -20)) && v[run.last] <= 30;
}

// Whether a row before `before` (exclusive) or after `after` lies at least 20 beyond
// `value` in the given direction (+1 above, -1 below).
bool EarlierRowBeyond(const std::vector<double>& v, int32_t before, double value, int32_t direction) {
    for (int32_t r = 0; r < before; ++r) {
        if ((v[r] - value) * direction >= 20) {
            return true;
        }
    }
    return false;
}

bool LaterRowBeyond(const std::vector<double>& v, int32_t after, double value, int32_t direction) {
    for (int32_t r = after + 1; r < static_cast<int32_t>(v.size()); ++r) {
        if ((v[r] - value) * direction >= 20) {
            return true;
        }
    }
    return false;
}

} // namespace

void MeasureBulges(int32_t w, int32_t h, NoBoxFeatures& f) {
    f.leftBulgeHigh = f.leftBulgeLow = f.rightBulgeHigh = f.rightBulgeLow = 0;
    if (h <= 0 || h > kMaxBoxProfile || f.centreRange <= 30 || w * 100 / h <= 35) {
        return;
    }
    const std::vector<double> v = SmoothedCentres(h, f);
    std::vector<MonotoneRun> qualifying;
    int32_t rightRuns = 0;
    int32_t leftRuns = 0;
    for (const MonotoneRun& run : MonotoneRuns(v, h * 95 / 100)) {
        if (Qualifies(run, v)) {
            qualifying.push_back(run);
            (run.sign > 0 ? rightRuns : leftRuns) += 1;
        }
    }
    if (rightRuns > kMaxRunsPerDirection || leftRuns > kMaxRunsPerDirection) {
        return;
    }
    for (const MonotoneRun& run : qualifying) {
        const int32_t start = run.first;
        const bool lowerHalf = (start + run.last) * 100 / 2 / h > 49;
        if (run.sign > 0 && lowerHalf && LaterRowBeyond(v, run.last, v[run.last], -1)) {
            f.rightBulgeLow = 1;
        } else if (run.sign > 0 && !lowerHalf && EarlierRowBeyond(v, start, v[start], -1)) {
            f.rightBulgeHigh = 1;
        } else if (run.sign < 0 && lowerHalf && LaterRowBeyond(v, run.last, v[run.last], +1)) {
            f.leftBulgeLow = 1;
        } else if (run.sign < 0 && !lowerHalf && EarlierRowBeyond(v, start, v[start], +1)) {
            f.leftBulgeHigh = 1;
        }
    }
}

} // namespace zanto::engine
