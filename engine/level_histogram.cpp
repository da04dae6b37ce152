// Level histograms for the contrast stretch and the two binarisations.
#include "engine/level_histogram.h"

namespace zanto::engine {

void LevelHistogram::Add(int32_t level) {
    if (level < 0 || level >= kLevels) {
        return;
    }
    ++count[level];
    ++total;
}

std::array<int64_t, kLevels> LevelHistogram::Permil() const {
    std::array<int64_t, kLevels> permil{};
    if (total == 0) {
        return permil;
    }
    int64_t cumulative = 0;
    for (int i = 0; i < kLevels; ++i) {
        cumulative += count[i];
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
    for (int32_t k = first + 1; k <= last; ++k) {
        if (bins[k] > bins[best]) {
            best = k;
        }
    }
    return best;
}

} // namespace zanto::engine
