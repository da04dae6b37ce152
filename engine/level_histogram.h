// 256-level histograms of one colour channel with the derived cumulative per-mille table
// and the sixteen coarse bins that the thresholds are chosen from.
#pragma once

#include "engine/no_image.h"

#include <array>
#include <cstdint>

namespace zanto::engine {

inline constexpr int kLevels = 256;
inline constexpr int kCoarseBins = 16;
inline constexpr int kCoarseWidth = 16;

// The input and working level of the channel the stages use (0 = red, 1 = green), as
// fields chosen once for a loop over many pixels.
using LevelField = int32_t NoPixel::*;
inline LevelField InputLevelField(int32_t channel) {
    return channel == 1 ? &NoPixel::origG : &NoPixel::origR;
}
inline LevelField WorkLevelField(int32_t channel) {
    return channel == 1 ? &NoPixel::workG : &NoPixel::workR;
}

struct LevelHistogram {
    std::array<int64_t, kLevels> count{};
    int64_t total = 0;

    // Counts the field of every pixel in rows top..bottom; levels outside 0..255 are not
    // counted.
    static LevelHistogram OfRows(const CNoImage& image, int32_t top, int32_t bottom, LevelField field);
    // permil[i] = (count of levels 0..i)*1000/total; all 0 for an empty histogram.
    std::array<int64_t, kLevels> Permil() const;
    // coarse[k] = count of levels 16k..16k+15.
    std::array<int64_t, kCoarseBins> Coarse() const;
    // The same counts with the level axis turned round (level i counts 255 - i).
    LevelHistogram Mirrored() const;
};

// Index of the largest of bins first..last, the first one on a tie.
int32_t FirstLargestBin(const std::array<int64_t, kCoarseBins>& bins, int32_t first, int32_t last);

} // namespace zanto::engine
