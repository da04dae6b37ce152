// Image preparation: channel choice, contrast stretch, polarity, whole-image ink and the
// rows of the text band.
#include "engine/level_histogram.h"
#include "engine/no_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zanto::engine {
namespace {

// Share of the full level range below which both channels count as flat.
constexpr double kFlatContrast = 0.15;
// Band stretch points: 3% of the band's pixels from either end of the level axis.
constexpr int64_t kStretchPercent = 3;
// A stretch is needed when the 3% points lie less than this many levels apart.
constexpr int32_t kStretchSpan = 200;

// Standard deviation from a sum and a sum of squares over count values.
double Deviation(double sum, double sumSquares, double count) {
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, sumSquares / count - mean * mean));
}

struct RowContrast {
    std::vector<double> red;
    std::vector<double> green;
    double wholeRed = 0.0;
    double wholeGreen = 0.0;
};

RowContrast MeasureRowContrast(const CNoData& image) {
    const int32_t w = image.width;
    const int32_t h = image.height;
    RowContrast contrast;
    contrast.red.assign(static_cast<std::size_t>(h) + 1, 0.0);
    contrast.green.assign(static_cast<std::size_t>(h) + 1, 0.0);
    double totalR = 0.0;
    double totalR2 = 0.0;
    double totalG = 0.0;
    double totalG2 = 0.0;
    for (int32_t y = 0; y < h; ++y) {
        int64_t sumR = 0;
        int64_t sumR2 = 0;
        int64_t sumG = 0;
        int64_t sumG2 = 0;
        for (int32_t x = 0; x < w; ++x) {
            const NoPixel& p = image.Pixel(x, y);
            sumR += p.origR;
            sumR2 += int64_t{p.origR} * p.origR;
            sumG += p.origG;
            sumG2 += int64_t{p.origG} * p.origG;
        }
        contrast.red[y] = Deviation(static_cast<double>(sumR), static_cast<double>(sumR2), w) / 255;
        contrast.green[y] = Deviation(static_cast<double>(sumG), static_cast<double>(sumG2), w) / 255;
        totalR += static_cast<double>(sumR);
        totalR2 += static_cast<double>(sumR2);
        totalG += static_cast<double>(sumG);
        totalG2 += static_cast<double>(sumG2);
    }
    const double n = static_cast<double>(int64_t{w} * h);
    contrast.wholeRed = Deviation(totalR, totalR2, n) / 255;
    contrast.wholeGreen = Deviation(totalG, totalG2, n) / 255;
    return contrast;
}

} // namespace

bool CNoData::PrepareImage() {
    const int32_t w = width;
    const int32_t h = height;

    // Row contrast of both channels; both flat means nothing to read.
    const RowContrast contrast = MeasureRowContrast(*this);
    if (contrast.wholeRed < kFlatContrast && contrast.wholeGreen < kFlatContrast) {
        return false;
    }

    // The channel whose middle rows vary more carries the digits.
    double averageR = 0.0;
    double averageG = 0.0;
    int32_t middleRows = 0;
    for (int32_t y = h / 4; y <= 3 * h / 4; ++y) {
        averageR += contrast.red[y];
        averageG += contrast.green[y];
        ++middleRows;
    }
    averageR /= middleRows;
    averageG /= middleRows;
    channel = averageG > averageR ? 1 : 0;
    const std::vector<double>& sd = channel == 1 ? contrast.green : contrast.red;

    std::vector<double> smooth(static_cast<std::size_t>(h) + 1, 0.0);
    smooth[0] = sd[0];
    smooth[h - 1] = sd[h - 1];
    for (int32_t y = 1; y < h - 1; ++y) {
        smooth[y] = (sd[y - 1] + sd[y] + sd[y + 1]) / 3;
    }

    // Provisional band: the digits need calm rows above and below them.
    double highest = 0.0;
    for (int32_t y = h / 4; y < 3 * h / 4; ++y) {
        highest = std::max(highest, smooth[y]);
    }
    const double calm = highest * 25 / 100;
    int32_t provisionalTop = -1;
    for (int32_t k = h / 3; k >= 0; --k) {
        if (smooth[k] < calm) {
            provisionalTop = k + 1;
            break;
        }
    }
    int32_t provisionalBottom = -1;
    for (int32_t k = 2 * h / 3; k <= h - 1; ++k) {
        if (smooth[k] < calm) {
            provisionalBottom = k - 1;
            break;
        }
    }
    if (provisionalTop < 0 || provisionalBottom < 0 || provisionalTop > provisionalBottom) {
        return false;
    }

    // Contrast stretch of the chosen channel when the band uses little of the level range.
    const LevelHistogram input =
        LevelHistogram::OfRows(*this, provisionalTop, provisionalBottom, InputLevelField(channel));
    const int64_t q = input.total * kStretchPercent / 100;
    int32_t hi = 255;
    for (int64_t level = 255, cumulative = 0; level >= 0; --level) {
        cumulative += input.count[level];
        if (cumulative >= q) {
            hi = static_cast<int32_t>(level);
            break;
        }
    }
    int32_t lo = 0;
    for (int64_t level = 0, cumulative = 0; level < kLevels; ++level) {
        cumulative += input.count[level];
        if (cumulative >= q) {
            lo = static_cast<int32_t>(level);
            break;
        }
    }
    // With both 3% points on one level there is no range to stretch: the copy stands.
    const bool stretch = hi - lo < kStretchSpan && hi > lo;
    const int32_t factor = stretch ? 2550000 / (hi - lo) : 0;
    const LevelField inputLevel = InputLevelField(channel);
    const LevelField workLevel = WorkLevelField(channel);
    for (int64_t i = 0; i < pixelCount; ++i) {
        NoPixel& p = pixels[i];
        p.workB = p.origB;
        p.workG = p.origG;
        p.workR = p.origR;
        if (stretch) {
            p.*workLevel = std::clamp(((p.*inputLevel - lo) * factor) / 10000, 0, 255);
        }
    }

    // Polarity from the ground bin, ink threshold from the cumulative table.
    const LevelHistogram working =
        LevelHistogram::OfRows(*this, provisionalTop, provisionalBottom, WorkLevelField(channel));
    const std::array<int64_t, kLevels> permil = working.Permil();
    const std::array<int64_t, kCoarseBins> coarse = working.Coarse();
    const int32_t peak = FirstLargestBin(coarse, 0, kCoarseBins - 1);
    polarity = peak >= 8 ? 0 : 1;
    int32_t inkBin = 0;
    if (polarity == 0) {
        inkBin = FirstLargestBin(coarse, 0, 6);
    } else {
        inkBin = 15;
        for (int32_t k = 14; k >= 10; --k) {
            if (coarse[k] > coarse[inkBin]) {
                inkBin = k;
            }
        }
    }
    if (std::abs(peak - inkBin) <= 4) {
        return false;
    }
    if (polarity == 0) {
        inkThreshold = -1;
        for (int32_t level = peak * 16 - 16; level >= 0; --level) {
            if (permil[level] <= 400) {
                inkThreshold = level;
                break;
            }
        }
    } else {
        inkThreshold = 256;
        for (int32_t level = (peak + 2) * 16; level < kLevels; ++level) {
            if (permil[level] >= 600) {
                inkThreshold = level;
                break;
            }
        }
    }

    for (int64_t i = 0; i < pixelCount; ++i) {
        NoPixel& p = pixels[i];
        const int32_t value = p.*workLevel;
        const bool ink = polarity == 0 ? value <= inkThreshold : value > inkThreshold;
        p.validDot = ink ? 1 : 0;
        p.fontDot = p.validDot;
    }

    // Final band: rows with enough ink, spread across the picture, around the middle row.
    std::vector<int32_t> pct(static_cast<std::size_t>(h) + 1, 0);
    std::vector<double> spread(static_cast<std::size_t>(h) + 1, 0.0);
    int32_t mostInk = 0;
    double widestSpread = 0.0;
    for (int32_t y = 0; y < h; ++y) {
        int64_t n = 0;
        int64_t sumX = 0;
        int64_t sumX2 = 0;
        const NoPixel* row = &Pixel(0, y);
        for (int32_t x = 0; x < w; ++x) {
            if (row[x].validDot == 1) {
                ++n;
                sumX += x;
                sumX2 += int64_t{x} * x;
            }
        }
        pct[y] = static_cast<int32_t>(n * 100 / w);
        if (n > 0) {
            spread[y] = Deviation(static_cast<double>(sumX), static_cast<double>(sumX2), static_cast<double>(n)) / w;
        }
        mostInk = std::max(mostInk, pct[y]);
        widestSpread = std::max(widestSpread, spread[y]);
    }
    const int32_t inkFloor = std::max(mostInk / 10, 2);
    const double spreadFloor = 0.25 * widestSpread;
    const auto isText = [&](int32_t y) { return pct[y] > inkFloor && spread[y] >= spreadFloor; };

    bandTop = isText(0) ? 0 : 1;
    for (int32_t y = h / 2, quiet = 0; y >= 0; --y) {
        quiet = isText(y) ? 0 : quiet + 1;
        if (quiet == 2) {
            bandTop = y + 2;
            break;
        }
    }
    bandBottom = isText(h - 1) ? h - 1 : h - 2;
    for (int32_t y = h / 2, quiet = 0; y <= h - 1; ++y) {
        quiet = isText(y) ? 0 : quiet + 1;
        if (quiet == 2) {
            bandBottom = y - 2;
            break;
        }
    }
    // Two quiet rows right at the middle leave no band to work on.
    return bandTop <= bandBottom;
}

} // namespace zanto::engine
