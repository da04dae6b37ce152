// Region analysis of the first pass: the background regions above and below the middle of
// the peak column, labelled and walked sideways to see where they open.
#include "engine/no_seg.h"

#include <algorithm>

namespace zanto::engine {
namespace {

// Labels a region by walking from the seed interval towards one side. Returns 1 when the
// walk gets past `limit` without closing, 0 when the region closes on that side.
int32_t LabelWalk(BandMaps& maps, int32_t peak, int32_t g1, int32_t g2, int32_t label, int32_t step, int32_t limit) {
    const int32_t h = maps.rows;
    const auto background = [&](int32_t r, int32_t c) { return !maps.Ink(r, c); };
    int32_t s = g1;
    int32_t e = g2;
    for (int32_t c = peak + step; step < 0 ? c >= limit : c <= limit; c += step) {
        if (c < 0 || c >= maps.cols) {
            break;
        }
        int32_t f = -1;
        int32_t l = -1;
        for (int32_t r = std::max(s, 0); r <= std::min(e, h - 1); ++r) {
            if (background(r, c)) {
                maps.Label(r, c) = label;
                if (f < 0) {
                    f = r;
                }
                l = r;
            }
        }
        if (f < 0) {
            if (s >= 1 && s - 1 < h && background(s - 1, c)) {
                f = s - 1;
            } else if (e < h - 1 && e + 1 >= 0 && background(e + 1, c)) {
                f = e + 1;
            } else {
                return 0;
            }
            l = f;
        }
        // Background rows passed while moving the interval's ends belong to the region.
        const int32_t passedFrom = f;
        for (int32_t r = f - 1; r >= 0; --r) {
            if (!background(r, c)) {
                f = r + 1;
                break;
            }
        }
        for (int32_t r = f; r < passedFrom; ++r) {
            maps.Label(r, c) = label;
        }
        int32_t below = h - 1;
        for (int32_t r = l + 1; r < h; ++r) {
            if (!background(r, c)) {
                below = r - 1;
                break;
            }
        }
        for (int32_t r = std::max(l + 1, 0); r <= below; ++r) {
            maps.Label(r, c) = label;
        }
        s = f;
        e = below;
    }
    return 1;
}

} // namespace

int32_t CNoSeg::RegionShape(const NoCharRec& cand, int32_t g1, int32_t g2, int32_t label, BandMaps& maps) const {
    for (int32_t r = std::max(g1, 0); r <= std::min(g2, maps.rows - 1); ++r) {
        if (cand.peak >= 0 && cand.peak < maps.cols) {
            maps.Label(r, cand.peak) = label;
        }
    }
    const int32_t sw = strokeWidth;
    const int32_t leftOpen = LabelWalk(maps, cand.peak, g1, g2, label, -1, cand.x0 + sw / 2);
    const int32_t rightOpen = LabelWalk(maps, cand.peak, g1, g2, label, 1, cand.x1 - sw / 2);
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
