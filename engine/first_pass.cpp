// First-pass judgement of a candidate from its topology: side bars, the gaps of its peak
// column and whether they open to the left or the right.
#include "engine/interval_walk.h"
#include "engine/no_seg.h"

namespace zanto::engine {
namespace {

// Names a digit for a candidate by the gaps in its peak column. A solid candidate is settled by
// its width or by OneOrFour. For the others HoleTest goes first if the peak column has gaps:
// SideBar and OpennessWalk find out to which sides the gaps are open, and a table turns that into
// a digit. What remains undecided goes through RegionAnalysis, whose shapes lead to a second table
// or to ThreeOrSeven. Columns, band and stroke width must be measured beforehand, since all
// percentages depend on them.
constexpr int32_t kNarrowOnePct = 25;  // a solid candidate this narrow is a 1
constexpr int32_t kSideBarInkPct = 50; // ink share of a side that is one bar
constexpr int32_t kGapMinPct = 10;     // shorter gaps of the peak column are ignored
constexpr int32_t kUpperGapPct = 40;   // centre at or above: upper gap
constexpr int32_t kLowerGapPct = 60;   // centre at or below: lower gap
constexpr int32_t kZeroHolePct = 60;   // central hole of a 0
constexpr int32_t kLowTailPct = 90;    // last run reaching this low: 2 rather than 7

struct Shapes {
    int32_t upper;
    int32_t lower;
    int32_t digit;
};

// Digits by the shapes of two separate enclosed regions.
constexpr Shapes kTwoRegionDigits[] = {
    {kShapeClosed, kShapeClosed, 8},    {kShapeClosed, kShapeOpenLeft, 9},    {kShapeOpenLeft, kShapeOpenRight, 2},
    {kShapeOpenRight, kShapeClosed, 6}, {kShapeOpenRight, kShapeOpenLeft, 5},
};

struct Openness {
    int32_t a; // upper gap open to the left
    int32_t b; // lower gap open to the left
    int32_t c; // upper gap open to the right
    int32_t d; // lower gap open to the right
    int32_t digit;
};

// A marker in the table, not a digit: HoleTest replaces it with the answer of TwoOrSeven before
// returning.
constexpr int32_t kTwoOrSeven = -100;

// Each row holds a, b, c, d and the digit. An upper gap open only to the right gives 6, and no
// open gap at all gives 8.
constexpr Openness kOpennessDigits[] = {
    {0, 0, 1, 0, 6}, {0, 0, 0, 0, 8}, {0, 1, 0, 0, 9}, {1, 1, 0, 0, 3}, {0, 1, 1, 0, 5}, {1, 0, 0, 1, kTwoOrSeven},
};

} // namespace

void CNoSeg::ClassifyCandidate(NoCharRec& cand, BandMaps& maps) {
    const int32_t h = BandHeight();
    if (cand.solid == 1) {
        cand.upperShape = kShapeClosed;
        cand.lowerShape = kShapeClosed;
        cand.digit = kUndecided;
        // In a band of 80 rows a width of 20 is 25 percent and gives 1, while 21 is 26 percent and
        // goes to OneOrFour.
        if (cand.charWidth * 100 / h <= kNarrowOnePct) {
            cand.digit = 1;
        } else {
            const int32_t result = OneOrFour(cand, maps);
            if (result == 1 || result == 4) {
                cand.digit = result;
            }
        }
        return;
    }

    if (ColumnAt(cand.peak).gapCount > 0) {
        const int32_t result = HoleTest(cand, maps);
        if (result >= 0 && result != 1 && result != 4) {
            cand.digit = result;
            return;
        }
    }
    RegionAnalysis(cand, maps);
    // Reset after RegionAnalysis, so that only the table or ThreeOrSeven below can set the digit.
    cand.digit = kUndecided;
    if (cand.midLen != 0 && cand.holeCount == 2) {
        for (const Shapes& entry : kTwoRegionDigits) {
            if (entry.upper == cand.upperShape && entry.lower == cand.lowerShape) {
                cand.digit = entry.digit;
            }
        }
    }
    if (cand.digit == kUndecided && cand.holeCount == 1 && cand.upperShape == kShapeOpenLeft) {
        const int32_t result = ThreeOrSeven(cand, maps);
        if (result == 3 || result == 7) {
            cand.digit = result;
        }
    }
}

// Returns 0 when the side is a bar and 1 when it is not. It examines the outermost strokeWidth
// columns, so strokeWidth must be positive.
int32_t CNoSeg::SideBar(const NoCharRec& cand, Side side) const {
    const int32_t sw = strokeWidth;
    const int32_t first = side == Side::Left ? cand.x0 : cand.x1 - sw + 1;
    int32_t gapSum = 0;
    int32_t solidColumns = 0;
    int32_t ink = 0;
    for (int32_t c = first; c < first + sw; ++c) {
        const NoColumn& column = ColumnAt(c);
        const int32_t d = column.extent - column.inkCount;
        gapSum += d;
        solidColumns += d == 0 ? 1 : 0;
        ink += column.inkCount;
    }
    // Straight means that at most one column has gaps, or that the columns miss no more than two
    // pixels each on average. The mean ink must also fill half the band: stroke width 4 with 240
    // ink pixels in a band of 100 gives 60 and passes.
    const bool straight = solidColumns >= sw - 1 || gapSum <= 2 * sw;
    return straight && (ink * 100 / sw) / BandHeight() >= kSideBarInkPct ? 0 : 1;
}

// Follows one gap of the peak column towards the chosen edge of the candidate. HoleTest reads a
// result of 1 as open to that side.
int32_t CNoSeg::OpennessWalk(const NoCharRec& cand, int32_t gap, Side side, BandMaps& maps) const {
    const NoColumn& peakColumn = ColumnAt(cand.peak);
    const bool left = side == Side::Left;
    return WalkInterval(maps, cand.peak, peakColumn.gapStart[gap], peakColumn.gapEnd[gap], left ? -1 : 1,
                        left ? cand.x0 : cand.x1, kLabelNone);
}

int32_t CNoSeg::HoleTest(NoCharRec& cand, BandMaps& maps) const {
    const int32_t h = BandHeight();
    const int32_t leftBar = SideBar(cand, Side::Left);
    const int32_t rightBar = SideBar(cand, Side::Right);

    const NoColumn& peakColumn = ColumnAt(cand.peak);
    int32_t upper = -1;
    int32_t lower = -1;
    int32_t middle = -1;
    int32_t middlePct = 0;
    for (int32_t g = 0; g < peakColumn.gapCount && g < kRunSlots; ++g) {
        if (peakColumn.gapLen[g] * 100 / h < kGapMinPct) {
            continue;
        }
        // A gap from row 20 to 39 in a band of 100 has its centre at 29 and is an upper gap.
        // Centres from 41 to 59 are middle gaps, and the topmost gap of each kind is kept.
        const int32_t centre = ((peakColumn.gapStart[g] + peakColumn.gapEnd[g]) * 100 / 2) / h;
        if (centre <= kUpperGapPct) {
            if (upper < 0) {
                upper = g;
            }
        } else if (centre >= kLowerGapPct) {
            if (lower < 0) {
                lower = g;
            }
        } else if (middle < 0) {
            middle = g;
            middlePct = peakColumn.gapLen[g] * 100 / h;
        }
    }

    // A 0 needs bars on both sides and a tall middle gap. The column to the left must show a tall
    // first gap too, so a slit one column wide is not enough.
    if (leftBar == 0 && rightBar == 0 && middle >= 0 && middlePct >= kZeroHolePct &&
        ColumnAt(cand.peak - 1).gapLen[0] * 100 / h >= kZeroHolePct) {
        cand.upperShape = kShapeClosed;
        cand.lowerShape = kShapeClosed;
        return 0;
    }
    if (upper < 0 && lower < 0) {
        return kUndecided;
    }

    // A missing gap or a side closed by a bar counts as not open, without a walk.
    const auto open = [&](int32_t gap, Side side, int32_t sideBar) {
        return gap >= 0 && sideBar == 1 ? OpennessWalk(cand, gap, side, maps) : 0;
    };
    const int32_t a = open(upper, Side::Left, leftBar);
    const int32_t c = open(upper, Side::Right, rightBar);
    const int32_t b = open(lower, Side::Left, leftBar);
    const int32_t d = open(lower, Side::Right, rightBar);

    if (lower >= 0) {
        for (const Openness& entry : kOpennessDigits) {
            if (entry.a == a && entry.b == b && entry.c == c && entry.d == d) {
                return entry.digit == kTwoOrSeven ? TwoOrSeven(cand) : entry.digit;
            }
        }
        return kUndecided;
    }
    // Only an upper gap exists here. Open to the left alone, it means 3 if the right side is a
    // bar.
    if (a == 1 && c == 0) {
        return rightBar == 0 ? 3 : TwoOrSeven(cand);
    }
    return kUndecided;
}

// Looks halfway between the peak and the right edge, where the foot of a 2 still has ink near the
// bottom. In a band of 50 a last run ending at row 45 gives 90 and a 2, while row 44 gives 88 and
// a 7.
int32_t CNoSeg::TwoOrSeven(const NoCharRec& cand) const {
    const NoColumn& column = ColumnAt((cand.peak + cand.x1) / 2);
    if (column.runCount <= 0) {
        return kUndecided;
    }
    return column.runEnd[column.runCount - 1] * 100 / BandHeight() >= kLowTailPct ? 2 : 7;
}

} // namespace zanto::engine
