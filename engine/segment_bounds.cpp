// Boundaries between the character bodies, placed in the low columns, and the one split
// of a body wider than the band is high.
#include "engine/no_seg.h"

namespace zanto::engine {
namespace {

// Column after the first column at or left of `from` whose extent is not 0; `from` when
// every column down to 0 is empty.
int32_t LeftEdgeOfLow(const CNoSeg& seg, int32_t from) {
    for (int32_t c = from; c >= 0; --c) {
        if (seg.ColumnAt(c).extent != 0) {
            return c + 1;
        }
    }
    return from;
}

// Column before the first column at or right of `from` (up to `last`) whose extent is not
// 0; `from` when there is none.
int32_t RightEdgeOfLow(const CNoSeg& seg, int32_t from, int32_t last) {
    for (int32_t c = from; c <= last; ++c) {
        if (seg.ColumnAt(c).extent != 0) {
            return c - 1;
        }
    }
    return from;
}

} // namespace

void CNoSeg::PlaceBoundaries() {
    const int32_t w = width;
    const int32_t h = BandHeight();
    const int32_t h25 = h * 25 / 100;
    const int32_t h35 = h * 35 / 100;
    const int32_t n = segmentCount;
    for (int32_t k = 0; k <= n; ++k) {
        gaps[k] = NoGap{};
    }

    // Boundary 0, left of the first body.
    const int32_t firstStart = segments[0].start;
    if (firstStart >= 2) {
        int32_t low = 0;
        for (int32_t c = 0; c < firstStart; ++c) {
            if (columns[c].smoothExtent <= columns[low].smoothExtent) {
                low = c;
            }
        }
        if (columns[low].smoothExtent < h25) {
            gaps[0].right = RightEdgeOfLow(*this, low, firstStart - 1);
            gaps[0].valid = 1;
        } else {
            int32_t thin = 0;
            for (int32_t c = 0; c < firstStart; ++c) {
                if (columns[c].extent <= columns[thin].extent) {
                    thin = c;
                }
            }
            if (columns[thin].extent < h35) {
                gaps[0].right = thin;
                gaps[0].valid = 1;
            }
        }
    }

    // Boundaries between bodies.
    for (int32_t k = 1; k < n; ++k) {
        const int32_t from = segments[k - 1].end + 1;
        const int32_t to = segments[k].start - 1;
        int32_t low = from;
        for (int32_t c = from; c <= to; ++c) {
            if (columns[c].smoothExtent < columns[low].smoothExtent) {
                low = c;
            }
        }
        int32_t lowCount = 0;
        for (int32_t c = from; c <= to; ++c) {
            if (columns[c].smoothExtent == columns[low].smoothExtent) {
                ++lowCount;
            }
        }
        gaps[k].left = LeftEdgeOfLow(*this, low);
        gaps[k].right = RightEdgeOfLow(*this, low + lowCount - 1, w - 1);
        gaps[k].valid = 1;
    }

    // Boundary n, right of the last body.
    const int32_t from = segments[n - 1].end + 1;
    if (from < w) {
        int32_t low = from;
        for (int32_t c = from; c < w; ++c) {
            if (columns[c].smoothExtent < columns[low].smoothExtent) {
                low = c;
            }
        }
        if (columns[low].smoothExtent < h25) {
            gaps[n].left = LeftEdgeOfLow(*this, low);
            gaps[n].right = w - 1;
            gaps[n].valid = 1;
        } else if (columns[w - 1].inkCount < h / 4) {
            gaps[n].left = w - 1;
            gaps[n].right = w - 1;
            gaps[n].valid = 1;
        }
    }
}

void CNoSeg::SplitWideCandidate(const std::vector<double>& profile) {
    const int32_t h = BandHeight();
    // The records hold no 11th segment: with ten bodies a wide one stays whole.
    if (segmentCount >= kMaxCandidates) {
        return;
    }
    int32_t k = 0;
    for (; k < segmentCount; ++k) {
        const int32_t wide = gaps[k + 1].left - gaps[k].right;
        if (wide * 100 / h >= 100) {
            break;
        }
    }
    if (k == segmentCount) {
        return;
    }

    // Split column: least ink near the middle, before the ink starts to rise again.
    const int32_t wide = gaps[k + 1].left - gaps[k].right;
    const int32_t mid = (gaps[k].right + gaps[k + 1].left) / 2;
    const int32_t q = wide / 8;
    const auto ink = [&](int32_t c) { return ColumnAt(c).inkCount; };
    const auto smoothInk = [&](int32_t c) { return (ink(c - 1) + ink(c) + ink(c + 1)) / 3; };
    int32_t split = mid - q;
    int32_t least = ink(split);
    for (int32_t c = mid - q + 1; c <= mid + q; ++c) {
        if (smoothInk(c) > smoothInk(c - 1)) {
            break;
        }
        if (ink(c) < least) {
            least = ink(c);
            split = c;
        }
    }

    for (int32_t j = segmentCount + 1; j > k + 1; --j) {
        gaps[j] = gaps[j - 1];
    }
    gaps[k + 1] = NoGap{split, split, 1};
    for (int32_t j = segmentCount; j > k + 1; --j) {
        segments[j] = segments[j - 1];
    }
    ++segmentCount;

    // Both halves get their bodies again from the profile inside their new boundaries.
    for (int32_t j = k; j <= k + 1; ++j) {
        const int32_t first = gaps[j].right + 1;
        const int32_t last = gaps[j + 1].left - 1;
        int32_t start = -1;
        int32_t end = -1;
        for (int32_t c = first; c <= last; ++c) {
            if (c >= 0 && c < width && profile[c] >= segmentThreshold) {
                if (start < 0) {
                    start = c;
                }
                end = c;
            }
        }
        if (start < 0) {
            start = first + 1;
            end = last - 1;
        }
        int32_t am = start;
        for (int32_t c = start; c <= end; ++c) {
            if (ColumnAt(c).extent > ColumnAt(am).extent) {
                am = c;
            }
        }
        int32_t pe = am;
        for (int32_t c = am; c <= end; ++c) {
            if (ColumnAt(c).extent < ColumnAt(am).extent) {
                pe = c - 1;
                break;
            }
        }
        segments[j] = NoSegment{start, end, (am + pe) / 2, 1};
    }
}

} // namespace zanto::engine
