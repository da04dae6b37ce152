// Character segmentation of the text band: from the column statistics to the candidates,
// their first-pass judgement and the character boxes.
#include "engine/no_seg.h"

#include <algorithm>

namespace zanto::engine {
namespace {

// The spline needs four control points; fewer columns cannot hold two characters.
constexpr int32_t kNarrowestBand = 4;
// Solid columns: ink over this share of the band, with almost no gap inside the extent.
constexpr int32_t kSolidInkPct = 80;
constexpr int32_t kSolidGapPct = 8;
// A thin bar continuing beyond the band by more than this density is a frame line.
constexpr int32_t kBarOutsidePct = 39;

} // namespace

int32_t CNoSeg::SegmentChars() {
    boxCount = 0;
    segmentCount = 0;
    charCount = 0;
    // Only the picture's columns are ever read.
    std::fill_n(columns.begin(), std::clamp(width, 0, kMaxColumns), NoColumn{});
    const int32_t h = BandHeight();
    // The candidates and the first pass divide by the stroke width.
    if (width < kNarrowestBand || width > kMaxColumns || h < 1 || strokeWidth <= 0) {
        return -1;
    }

    BandMaps maps(h, width);
    FillBandMaps(maps);
    MeasureColumns(maps);
    EraseShortMiddleRuns();
    SmoothColumnExtents();
    const std::vector<double> profile = ColumnProfile();
    if (!FindSegments(profile)) {
        return -1;
    }
    PlaceBoundaries();
    SplitWideCandidate(profile);
    FillCandidates();
    DropRightEndBar();
    for (int32_t i = 0; i < charCount; ++i) {
        ClassifyCandidate(chars[i], maps);
    }
    if (charCount < 2) {
        return -1;
    }
    MakeBoxes();
    return 0;
}

void CNoSeg::FillBandMaps(BandMaps& maps) const {
    for (int32_t r = 0; r < maps.rows; ++r) {
        const NoPixel* row = &Pixel(0, bandTop + r);
        int32_t* ink = &maps.inkMap[maps.Index(r, 0)];
        int32_t* grey = &maps.greyMap[maps.Index(r, 0)];
        for (int32_t x = 0; x < maps.cols; ++x) {
            ink[x] = row[x].validDot;
            grey[x] = row[x].grey;
        }
    }
}

void CNoSeg::FillCandidates() {
    const int32_t h = BandHeight();
    for (NoCharRec& cand : chars) {
        cand = NoCharRec{};
    }
    charCount = 0;
    for (int32_t k = 0; k < segmentCount && charCount < kMaxCandidates; ++k) {
        const NoSegment& segment = segments[k];
        if (segment.flag != 1 || gaps[k].valid != 1 || gaps[k + 1].valid != 1) {
            continue;
        }
        const int32_t x0 = gaps[k].right + 1;
        const int32_t x1 = gaps[k + 1].left - 1;
        // Boundaries that cross leave no column to judge.
        if (x1 < x0) {
            continue;
        }
        NoCharRec& cand = chars[charCount++];
        cand.used = 1;
        cand.x0 = x0;
        cand.x1 = x1;
        cand.charWidth = x1 - x0 + 1;
        cand.bodyStart = segment.start;
        cand.bodyEnd = segment.end;
        const int32_t p = std::max(segment.peak - 1, 0);
        cand.peak = p + 1;

        const NoColumn& c0 = ColumnAt(p);
        const NoColumn& c1 = ColumnAt(p + 1);
        const NoColumn& c2 = ColumnAt(p + 2);
        const int32_t inkPct = ((c0.inkCount + c1.inkCount + c2.inkCount) * 100 / h) / 3;
        const int32_t extPct = ((c0.extent + c1.extent + c2.extent) * 100 / h) / 3;
        cand.solid = inkPct >= kSolidInkPct && extPct - inkPct <= kSolidGapPct ? 1 : 0;

        const int32_t midAvg = (c0.midLen + c1.midLen + c2.midLen) / 3;
        if (midAvg * 100 / strokeWidth > 50) {
            cand.midSeen = 1;
            cand.midStart = c1.midStart;
            cand.midEnd = c1.midEnd;
            cand.midLen = c1.midLen;
        } else {
            cand.midLen = 0;
        }
    }
}

void CNoSeg::DropRightEndBar() {
    if (charCount < 2) {
        return;
    }
    const NoCharRec& last = chars[charCount - 1];
    if (last.solid != 1 || last.charWidth >= BandHeight() / 3) {
        return;
    }
    const auto inkIn = [&](int32_t rowFirst, int32_t rowLast) {
        int64_t count = 0;
        for (int32_t y = rowFirst; y <= rowLast; ++y) {
            for (int32_t x = last.x0; x <= last.x1; ++x) {
                count += Pixel(x, y).validDot;
            }
        }
        return count;
    };
    bool frame = false;
    if (bandTop > 2) {
        frame = inkIn(0, bandTop - 1) * 100 / last.charWidth / bandTop > kBarOutsidePct;
    }
    if (!frame && bandBottom + 3 < height) {
        const int32_t below = height - bandBottom - 1;
        frame = inkIn(bandBottom + 1, height - 1) * 100 / last.charWidth / below > kBarOutsidePct;
    }
    if (frame) {
        chars[charCount - 1] = NoCharRec{};
        --charCount;
    }
}

void CNoSeg::MakeBoxes() {
    const int32_t h = BandHeight();
    boxCount = charCount;
    for (int32_t i = 0; i < charCount; ++i) {
        const NoCharRec& cand = chars[i];
        NoBox& box = boxes[i];
        // The shape description is reset by the second pass for the boxes it measures.
        box.features.analysed = 0;
        box.x0 = cand.x0;
        box.x1 = cand.x1;
        box.top = bandTop;
        box.bottom = bandBottom;
        box.boxWidth = cand.charWidth;
        box.boxHeight = h;
        box.aspect = box.boxWidth * 100 / h;
        box.peak = cand.peak;
        box.solid = cand.solid;
        box.firstDigit = cand.digit;
    }
}

} // namespace zanto::engine
