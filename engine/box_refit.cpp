// Labels the stroke runs of the middle row, spreads the labels up and down through the
// ink, merges touching labels, keeps the largest stroke and trims thin margins.
#include "engine/box_refit.h"

#include <algorithm>
#include <vector>

namespace zanto::engine {
namespace {

// More runs than this in the middle row: the box is left as segmentation cut it.
constexpr int32_t kMaxMiddleRuns = 5;

// Labels one row from the labelled row next to it, then along the row both ways.
void SpreadRow(const BoxMask& ink, BoxMask& labels, int32_t r, int32_t from) {
    const int32_t w = ink.Width();
    for (int32_t c = 0; c < w; ++c) {
        if (ink.At(r, c) == 0) {
            continue;
        }
        for (int32_t dc = -1; dc <= 1; ++dc) {
            const int32_t label = labels.At(from, c + dc);
            if (label != 0) {
                labels.Set(r, c, label);
                break;
            }
        }
    }
    for (int32_t c = 1; c < w; ++c) {
        if (ink.At(r, c) != 0 && labels.At(r, c) == 0 && labels.At(r, c - 1) != 0) {
            labels.Set(r, c, labels.At(r, c - 1));
        }
    }
    for (int32_t c = w - 2; c >= 0; --c) {
        if (ink.At(r, c) != 0 && labels.At(r, c) == 0 && labels.At(r, c + 1) != 0) {
            labels.Set(r, c, labels.At(r, c + 1));
        }
    }
}

// Finds two horizontally touching pixels of different labels and gives both the smaller
// label everywhere. False when no labels touch.
bool MergeOnePair(BoxMask& labels) {
    for (int32_t r = 0; r < labels.Height(); ++r) {
        for (int32_t c = 0; c + 1 < labels.Width(); ++c) {
            const int32_t a = labels.At(r, c);
            const int32_t b = labels.At(r, c + 1);
            if (a == 0 || b == 0 || a == b) {
                continue;
            }
            const int32_t keep = std::min(a, b);
            const int32_t drop = std::max(a, b);
            for (int32_t rr = 0; rr < labels.Height(); ++rr) {
                for (int32_t cc = 0; cc < labels.Width(); ++cc) {
                    if (labels.At(rr, cc) == drop) {
                        labels.Set(rr, cc, keep);
                    }
                }
            }
            return true;
        }
    }
    return false;
}

// Keeps the label with most pixels (the lowest on a tie) as 1, clears the rest.
void KeepLargestLabel(BoxMask& labels, int32_t labelCount) {
    std::vector<int32_t> counts(static_cast<std::size_t>(labelCount) + 1, 0);
    for (int32_t r = 0; r < labels.Height(); ++r) {
        for (int32_t c = 0; c < labels.Width(); ++c) {
            const int32_t label = labels.At(r, c);
            if (label > 0 && label <= labelCount) {
                ++counts[label];
            }
        }
    }
    int32_t best = 1;
    for (int32_t label = 2; label <= labelCount; ++label) {
        if (counts[label] > counts[best]) {
            best = label;
        }
    }
    for (int32_t r = 0; r < labels.Height(); ++r) {
        for (int32_t c = 0; c < labels.Width(); ++c) {
            labels.Set(r, c, labels.At(r, c) == best ? 1 : 0);
        }
    }
}

// Sum of the mask over each column (or each row).
std::vector<int32_t> LineSums(const BoxMask& mask, bool columns) {
    std::vector<int32_t> sums(static_cast<std::size_t>(columns ? mask.Width() : mask.Height()), 0);
    for (int32_t r = 0; r < mask.Height(); ++r) {
        for (int32_t c = 0; c < mask.Width(); ++c) {
            sums[columns ? c : r] += mask.At(r, c);
        }
    }
    return sums;
}

// First and last index whose sum is above 1; first > last when there is none.
void ThickRange(const std::vector<int32_t>& sums, int32_t& first, int32_t& last) {
    const int32_t n = static_cast<int32_t>(sums.size());
    first = 0;
    while (first < n && sums[first] <= 1) {
        ++first;
    }
    last = n - 1;
    while (last >= first && sums[last] <= 1) {
        --last;
    }
}

void StoreSums(const std::vector<int32_t>& sums, std::array<int32_t, kMaxBoxSums>& out) {
    out.fill(0);
    const std::size_t n = std::min(sums.size(), out.size());
    std::copy_n(sums.begin(), n, out.begin());
}

} // namespace

RefitResult RefitStroke(BoxMask& mask, int32_t middleRow, NoBoxFeatures& features) {
    RefitResult result;
    const int32_t w = mask.Width();
    const int32_t h = mask.Height();
    const BoxMask ink = mask;
    BoxMask labels;
    labels.Reset(w, h);

    int32_t runs = 0;
    if (middleRow >= 0 && middleRow < h) {
        for (int32_t c = 0; c < w; ++c) {
            if (ink.At(middleRow, c) == 0) {
                continue;
            }
            if (c == 0 || ink.At(middleRow, c - 1) == 0) {
                ++runs;
            }
            labels.Set(middleRow, c, runs);
        }
    }
    result.middleRuns = runs;
    if (runs == 0 || runs > kMaxMiddleRuns) {
        mask = labels;
        return result;
    }

    for (int32_t r = middleRow - 1; r >= 0; --r) {
        SpreadRow(ink, labels, r, r + 1);
    }
    for (int32_t r = middleRow + 1; r < h; ++r) {
        SpreadRow(ink, labels, r, r - 1);
    }
    int32_t labelsInUse = runs;
    while (labelsInUse > 1 && MergeOnePair(labels)) {
        --labelsInUse;
    }
    KeepLargestLabel(labels, runs);

    const std::vector<int32_t> colSums = LineSums(labels, true);
    StoreSums(colSums, features.colSum);
    int32_t firstCol = 0;
    int32_t lastCol = 0;
    ThickRange(colSums, firstCol, lastCol);
    const int32_t newW = std::max(lastCol - firstCol + 1, 0);
    const BoxMask narrowed = labels.Crop(firstCol, 0, newW, h);

    const std::vector<int32_t> rowSums = LineSums(narrowed, false);
    StoreSums(rowSums, features.rowSum);
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    ThickRange(rowSums, firstRow, lastRow);
    const int32_t newH = std::max(lastRow - firstRow + 1, 0);

    result.trimmed = true;
    result.dropLeft = std::min(firstCol, w);
    result.dropRight = w - result.dropLeft - newW;
    result.dropTop = std::min(firstRow, h);
    result.dropBottom = h - result.dropTop - newH;
    mask = narrowed.Crop(0, result.dropTop, newW, newH);
    return result;
}

} // namespace zanto::engine
