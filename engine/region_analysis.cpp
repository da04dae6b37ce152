// Region analysis of the first pass: the background regions above and below the middle of
// the peak column, labelled and walked sideways to see where they open.
#include "engine/interval_walk.h"
#include "engine/no_seg.h"

#include <algorithm>

namespace zanto::engine {

int32_t CNoSeg::RegionShape(const NoCharRec& cand, int32_t g1, int32_t g2, int32_t label, BandMaps& maps) const {
    for (int32_t r = std::max(g1, 0); r <= std::min(g2, maps.rows - 1); ++r) {
        if (cand.peak >= 0 && cand.peak < maps.cols) {
            maps.Label(r, cand.peak) = label;
        }
    }
    const int32_t sw = strokeWidth;
    const int32_t leftOpen = WalkInterval(maps, cand.peak, g1, g2, -1, cand.x0 + sw / 2, label);
    const int32_t rightOpen = WalkInterval(maps, cand.peak, g1, g2, 1, cand.x1 - sw / 2, label);
    if (leftOpen == 1 && rightOpen == 0) {
        return kShapeOpenLeft;
    }
    if (leftOpen == 1 && rightOpen == 1) {
        return kShapeOpenBoth;
    }
    if (leftOpen == 0 && rightOpen == 0) {
        return kShapeClosed;
    }
    return kShapeOpenRight;
}

void CNoSeg::RegionAnalysis(NoCharRec& cand, BandMaps& maps) const {
    const int32_t h = maps.rows;
    const int32_t peak = cand.peak;
    const auto ink = [&](int32_t r) { return peak >= 0 && peak < maps.cols && maps.Ink(r, peak); };

    // Upper region: the first background stretch below the top ink of the peak column.
    int32_t gTop = -1;
    int32_t gBot = -1;
    int32_t r = 0;
    while (r < h && !ink(r)) {
        ++r;
    }
    while (r < h && ink(r)) {
        ++r;
    }
    if (r < h) {
        gTop = r;
        while (r < h && !ink(r)) {
            ++r;
        }
        if (r < h) {
            gBot = r - 1;
        }
    }
    cand.upperShape = RegionShape(cand, gTop, gBot, kLabelUpper, maps);

    // Lower region: the same from the bottom, below the upper region.
    int32_t lTop = -1;
    int32_t lBot = -1;
    r = h - 1;
    while (r > gBot && !ink(r)) {
        --r;
    }
    while (r > gBot && ink(r)) {
        --r;
    }
    if (r > gBot) {
        lBot = r;
        while (r > gBot && !ink(r)) {
            --r;
        }
        if (r > gBot) {
            lTop = r + 1;
        }
    }
    if (lTop < 0) {
        cand.lowerShape = 0;
        cand.holeCount = 1;
        return;
    }
    cand.lowerShape = RegionShape(cand, lTop, lBot, kLabelLower, maps);

    // Regions that touch side by side are one region.
    bool touching = false;
    for (int32_t row = 0; row < h && !touching; ++row) {
        for (int32_t c = cand.x0; c < cand.x1; ++c) {
            const int32_t here = maps.Label(row, c);
            const int32_t next = maps.Label(row, c + 1);
            if ((here == kLabelUpper && next == kLabelLower) || (here == kLabelLower && next == kLabelUpper)) {
                touching = true;
                break;
            }
        }
    }
    if (!touching) {
        cand.holeCount = 2;
        return;
    }
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t c = cand.x0; c < cand.x1; ++c) {
            if (maps.Label(row, c) == kLabelLower) {
                maps.Label(row, c) = kLabelUpper;
            }
        }
    }
    cand.holeCount = 1;
}

} // namespace zanto::engine
