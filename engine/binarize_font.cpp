// Second binarisation of the text band with a threshold taken from the band alone, and
// the band's grey levels with ink dark.
#include "engine/level_histogram.h"
#include "engine/no_data.h"

#include <array>

namespace zanto::engine {
namespace {

// A dark ground histogram whose ink side starts this high has no usable ink bins.
constexpr int32_t kLateInkLevel = 223;
constexpr int32_t kLateInkThreshold = 207;

} // namespace

// Picks fontThreshold between an upper candidate a and a lower candidate b taken from the band's
// histogram, then marks fontDot and grey for the pixels of the band rows.
void CNoData::BinarizeFont() {
    const LevelHistogram band = LevelHistogram::OfRows(*this, bandTop, bandBottom, InputLevelField(channel));
    // Bright ink is handled as dark ink on the mirrored level axis.
    const LevelHistogram histogram = polarity == 0 ? band : band.Mirrored();
    const std::array<int64_t, kLevels> permil = histogram.Permil();
    const std::array<int64_t, kCoarseBins> coarse = histogram.Coarse();
    const int32_t peak = FirstLargestBin(coarse, 0, kCoarseBins - 1);
    // The ink peak is sought in bins 0 to 6, levels 0 to 111 at 16 levels a bin.
    const int32_t ink = FirstLargestBin(coarse, 0, 6);
    std::array<int64_t, kCoarseBins> cumulative{};
    int64_t running = 0;
    for (int32_t k = 0; k < kCoarseBins; ++k) {
        running += coarse[k];
        // An empty histogram gives zero shares instead of a division by zero.
        cumulative[k] = histogram.total > 0 ? running * 1000 / histogram.total : 0;
    }

    const int64_t inkShare = cumulative[ink + 1];
    int64_t lo = 250;
    int64_t hi = 550;
    // More ink moves the search window up: a share of 320 gives 350 to 650, 250 gives 300 to 600,
    // and 100 keeps 250 to 550.
    if (inkShare >= 300) {
        lo = 350;
        hi = 650;
    } else if (inkShare >= 200) {
        lo = 300;
        hi = 600;
    }

    int32_t a = -1;
    // Walks down from one bin below the peak; a peak in bin 12 starts at level 176. A peak in bin
    // 0 skips the loop and leaves a at -1.
    for (int32_t level = peak * 16 - 16; level >= 0; --level) {
        if (permil[level] <= hi) {
            a = level;
            break;
        }
    }
    int32_t b = 256;
    for (int32_t level = (ink + 1) * 16; level < kLevels; ++level) {
        if (permil[level] >= lo) {
            b = level;
            break;
        }
    }

    if (polarity == 0) {
        // Also taken when the search found nothing and b is still 256.
        if (b >= kLateInkLevel) {
            fontThreshold = kLateInkThreshold;
        } else {
            // b is at least 16 and a at least -1, so m cannot be a negative index.
            const int32_t m = (a + b) / 2;
            fontThreshold = m;
            if (permil[m] < 500) {
                // With 400 at m, raised is 440, and the threshold moves to the first level above
                // that if it lies below 200.
                const int64_t raised = permil[m] * 110 / 100;
                int32_t m2 = 256;
                for (int32_t level = m; level < kLevels; ++level) {
                    if (permil[level] > raised) {
                        m2 = level;
                        break;
                    }
                }
                if (m2 < 200) {
                    fontThreshold = m2;
                }
            }
        }
    } else {
        // Back from the mirrored axis: a = 100 and b = 140 give 255 - 120 = 135.
        fontThreshold = 255 - (a + b) / 2;
    }

    const LevelField workLevel = WorkLevelField(channel);
    for (int32_t y = bandTop; y <= bandBottom; ++y) {
        NoPixel* row = &Pixel(0, y);
        for (int32_t x = 0; x < width; ++x) {
            NoPixel& p = row[x];
            const int32_t value = p.*workLevel;
            if (polarity == 0) {
                p.fontDot = value <= fontThreshold ? 1 : 0;
                p.grey = value;
            } else {
                p.fontDot = value > fontThreshold ? 1 : 0;
                p.grey = 255 - value;
            }
        }
    }
}

} // namespace zanto::engine
