// Zone buffers and the bicubic enlargement of zone pictures.
#include "monitor/zone_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zanto::monitor {

namespace {

// Cubic convolution kernel with the parameter -1.
double Kernel(double d) {
    // The weight is 1 at distance 0 and 0 at distances 1 and 2, so a position exactly on a source
    // pixel takes that pixel alone. Halfway between two pixels the near ones weigh 0.625 and the
    // outer ones -0.125.
    if (d < 1.0) {
        return d * d * d - 2.0 * d * d + 1.0;
    }
    if (d < 2.0) {
        return 4.0 - 8.0 * d + 5.0 * d * d - d * d * d;
    }
    return 0.0;
}

// The four source indexes and their weights for one output position along one axis.
struct Taps {
    int index[4];
    double weight[4];
};

// Finds which four source pixels feed one output position. For 10 pixels enlarged to 40, output 20
// lies at 4.615: the indexes are 3 to 6 and the offset from index 4 is 0.615.
Taps TapsFor(int out, int outSize, int inSize) {
    // Corners map onto corners; a single row or column in either picture maps to position 0.
    double position = 0.0;
    if (outSize > 1 && inSize > 1) {
        const double ratio = static_cast<double>(outSize - 1) / static_cast<double>(inSize - 1);
        position = out / ratio;
    }
    int first = static_cast<int>(position);
    first = first <= 0 ? 0 : first - 1;
    first = std::min(first, inSize - 4);
    // Taken from the final `first`, so distances stay right after the window was moved at a
    // border. At the last of 10 pixels the window is 6 to 9 and the offset 2, which gives index 9
    // the full weight.
    const double offset = position - (first + 1);
    Taps taps{};
    for (int t = 0; t < 4; ++t) {
        // With fewer than four source pixels `first` is negative, and clamping repeats the edge:
        // for two pixels the indexes are 0, 0, 0, 1.
        taps.index[t] = std::clamp(first + t, 0, inSize - 1);
        taps.weight[t] = Kernel(std::fabs((t - 1) - offset));
    }
    return taps;
}

// Negative kernel weights can push a sum outside 0 to 255, so it is limited before the cast, which
// drops the fraction.
std::uint8_t ToByte(double sum) {
    if (sum > 255.0) {
        return 255;
    }
    if (sum < 0.0) {
        return 0;
    }
    return static_cast<std::uint8_t>(sum);
}

} // namespace

// Low zones grow by whole factors: height 16 becomes 64, 24 becomes 72 and 50 becomes 100. Above
// 50 the zone is shrunk to about 50 rows, so 80 gives 0.625 and a 120 x 80 zone becomes 75 x 50.
double ZoneScale(int height) {
    if (height <= 16) {
        return 4.0;
    }
    if (height <= 24) {
        return 3.0;
    }
    if (height <= 50) {
        return 2.0;
    }
    return 50.0 / height;
}

PictureSize EnlargedSize(int width, int height) {
    const double scale = ZoneScale(height);
    return {static_cast<std::int32_t>(width * scale), static_cast<std::int32_t>(scale * height)};
}

bool PrepareZoneBuffers(ZoneCapture& zone, int left, int top, int width, int height) {
    // Checked before anything is written, so a refused call leaves the zone as it was. At the
    // limit a picture takes 8192 * 8192 * 3 = 201326592 bytes, which fits int32.
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide) {
        return false;
    }
    zone.left = left;
    zone.top = top;
    zone.width = width;
    zone.height = height;
    zone.pixelCount = width * height;
    zone.byteCount = zone.pixelCount * 3;
    const auto bytes = static_cast<std::size_t>(zone.byteCount);
    // Both pictures start as equal zeros, so comparing them before a capture finds no difference.
    zone.current.assign(bytes, 0);
    zone.previous.assign(bytes, 0);
    zone.recognised.assign(bytes, 0);
    zone.scale = ZoneScale(height);
    const PictureSize enlarged = EnlargedSize(width, height);
    zone.enlargedWidth = enlarged.width;
    zone.enlargedHeight = enlarged.height;
    zone.enlargedByteCount = enlarged.width * enlarged.height * 3;
    zone.enlarged.assign(static_cast<std::size_t>(zone.enlargedByteCount), 0);
    zone.enlargedFilled = false;
    return true;
}

bool PicturesEqual(const RgbRows& a, const RgbRows& b) {
    return a == b;
}

void EnlargePicture(const RgbRows& in, int w, int h, RgbRows& out, int outWidth, int outHeight) {
    // The output is cleared before the input is checked, so refused input leaves zeros or an empty
    // buffer. `in` and `out` must therefore be different vectors.
    out.assign(static_cast<std::size_t>(std::max(outWidth, 0)) * static_cast<std::size_t>(std::max(outHeight, 0)) * 3,
               0);
    if (w < 1 || h < 1 || outWidth < 1 || outHeight < 1 ||
        in.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) {
        return;
    }
    // Column taps are the same for every output row, so they are worked out once.
    std::vector<Taps> columns(static_cast<std::size_t>(outWidth));
    for (int j = 0; j < outWidth; ++j) {
        columns[static_cast<std::size_t>(j)] = TapsFor(j, outWidth, w);
    }
    const std::size_t inRow = static_cast<std::size_t>(w) * 3;
    std::uint8_t* target = out.data();
    for (int i = 0; i < outHeight; ++i) {
        const Taps rows = TapsFor(i, outHeight, h);
        for (int j = 0; j < outWidth; ++j) {
            const Taps& cols = columns[static_cast<std::size_t>(j)];
            for (int channel = 0; channel < 3; ++channel) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) {
                    const std::uint8_t* row = in.data() + static_cast<std::size_t>(rows.index[k]) * inRow;
                    for (int l = 0; l < 4; ++l) {
                        sum += rows.weight[k] * cols.weight[l] * row[cols.index[l] * 3 + channel];
                    }
                }
                *target++ = ToByte(sum);
            }
        }
    }
}

// Relies on the sizes set by PrepareZoneBuffers, which must have run for this zone first.
void EnlargePicture(ZoneCapture& zone) {
    EnlargePicture(zone.current, zone.width, zone.height, zone.enlarged, zone.enlargedWidth, zone.enlargedHeight);
    zone.enlargedFilled = true;
}

} // namespace zanto::monitor
