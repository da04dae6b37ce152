// The smoothed column profile of the band and the segments where it stands high: the
// bodies of the characters.
#include "engine/bspline.h"
#include "engine/no_seg.h"

#include <algorithm>

namespace zanto::engine {
namespace {

// Share of the highest profile value that a character body stands above.
constexpr double kBodyLevel = 0.85;
// A segment shorter than this many columns is no character body.
constexpr int32_t kShortestBody = 3;

} // namespace

const NoColumn& CNoSeg::ColumnAt(int32_t x) const {
    // Callers probe neighbours such as c - 1 or p + 2 without range checks; the record is static
    // because a reference to it leaves the method.
    static const NoColumn empty{};
    return x >= 0 && x < width && x < kMaxColumns ? columns[x] : empty;
}

std::vector<double> CNoSeg::ColumnProfile() const {
    std::vector<double> points(static_cast<std::size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
        points[x] = columns[x].extentPct;
    }
    return ClampedBSpline(points);
}

bool CNoSeg::FindSegments(const std::vector<double>& profile) {
    const int32_t w = width;
    double highest = 0.0;
    for (const double value : profile) {
        highest = std::max(highest, value);
    }
    // Kept in a member because SplitWideCandidate applies the same level to the halves of a split
    // body.
    segmentThreshold = kBodyLevel * highest;
    const double thr = segmentThreshold;

    segmentCount = 0;
    bool inside = false;
    int32_t start = 0;
    // A run still high at the last column is never closed, so it is not stored.
    for (int32_t x = 0; x < w && segmentCount < kMaxCandidates; ++x) {
        if (!inside) {
            if (profile[x] > thr) {
                start = x;
                inside = true;
            }
            continue;
        }
        // Only a value strictly below the threshold ends the run; one equal to it neither opens
        // nor closes a segment.
        if (!(profile[x] < thr)) {
            continue;
        }
        inside = false;
        const int32_t end = x - 1;
        int32_t am = start;
        for (int32_t c = start; c <= end; ++c) {
            if (columns[c].extent > columns[am].extent) {
                am = c;
            }
        }
        // Centre of the first plateau of greatest extent: extents 10, 12, 12, 12, 9 from column 20
        // give am 21, pe 23 and mid 22.
        int32_t pe = am;
        while (pe + 1 <= end && columns[pe + 1].extent == columns[am].extent) {
            ++pe;
        }
        const int32_t mid = (am + pe) / 2;

        NoSegment& segment = segments[segmentCount++];
        segment.start = start;
        segment.end = end;
        segment.peak = mid;
        segment.flag = 0;
        // The rejected segment stays in the list with flag 0: it still counts and still bounds its
        // neighbours' gaps, but FillCandidates skips it.
        if (start == 0 || end - start + 1 < kShortestBody) {
            continue;
        }
        segment.flag = 1;
        // The sums below read columns mid - 2 to mid + 2, which this keeps inside the picture.
        if (1 < mid && mid < w - 2) {
            const auto sum3 = [&](int32_t c) {
                return columns[c - 1].extent + columns[c].extent + columns[c + 1].extent;
            };
            int32_t best = mid - 1;
            for (int32_t c = mid; c <= mid + 1; ++c) {
                // On equal sums the leftmost column wins.
                if (sum3(c) > sum3(best)) {
                    best = c;
                }
            }
            segment.peak = best;
        }
    }
    return segmentCount >= 2;
}

} // namespace zanto::engine
