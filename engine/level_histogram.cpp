// Level histograms for the contrast stretch and the two binarisations.
#include "engine/level_histogram.h"

namespace zanto::engine {

// Counts the levels of one pixel field over a span of rows and turns the counts into smaller or
// reordered tables. OfRows raises count and total together, and Permil relies on that agreement
// when it divides; Mirrored copies total so that its result works the same way. FirstLargestBin
// searches the bins that Coarse fills.
LevelHistogram LevelHistogram::OfRows(const CNoImage& image, int32_t top, int32_t bottom, LevelField field) {
    LevelHistogram histogram;
    for (int32_t y = top; y <= bottom; ++y) {
        const NoPixel* row = &image.Pixel(0, y);
        for (int32_t x = 0; x < image.width; ++x) {
            const int32_t level = row[x].*field;
            if (level >= 0 && level < kLevels) {
                ++histogram.count[level];
                ++histogram.total;
            }
        }
    }
    return histogram;
}

std::array<int64_t, kLevels> LevelHistogram::Permil() const {
    std::array<int64_t, kLevels> permil{};
    if (total == 0) {
        return permil;
    }
    int64_t cumulative = 0;
    for (int i = 0; i < kLevels; ++i) {
        cumulative += count[i];
        // Multiplying before dividing keeps the fraction: 1 of 3 counted pixels gives 333, rounded
        // down.
        permil[i] = cumulative * 1000 / total;
    }
    return permil;
}

std::array<int64_t, kCoarseBins> LevelHistogram::Coarse() const {
    std::array<int64_t, kCoarseBins> coarse{};
    for (int i = 0; i < kLevels; ++i) {
        coarse[i / kCoarseWidth] += count[i];
    }
    return coarse;
}

LevelHistogram LevelHistogram::Mirrored() const {
    LevelHistogram mirrored;
    for (int i = 0; i < kLevels; ++i) {
        mirrored.count[i] = count[kLevels - 1 - i];
    }
    mirrored.total = total;
    return mirrored;
}

int32_t FirstLargestBin(const std::array<int64_t, kCoarseBins>& bins, int32_t first, int32_t last) {
    int32_t best = first;
    // With last at or below first the loop is skipped and first is returned.
    for (int32_t k = first + 1; k <= last; ++k) {
        if (bins[k] > bins[best]) {
            best = k;
        }
    }
    return best;
}

} // namespace zanto::engine
