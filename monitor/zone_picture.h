// Zone pictures of the monitor: geometry, the capture buffers, the byte comparison and the
// bicubic enlargement that brings a zone to the size the recognition engine reads best.
#pragma once

#include <cstdint>
#include <vector>

namespace zanto::monitor {

// The largest rectangle one capture copies.
inline constexpr int captureWidth = 300;
inline constexpr int captureHeight = 200;

// Sides beyond this are refused so that byte counts stay far inside int32.
inline constexpr int maxPictureSide = 8192;

// RGB rows: top-down, width * 3 bytes per row, red, green, blue, no padding.
using RgbRows = std::vector<std::uint8_t>;

struct ZoneCapture {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    RgbRows current;
    RgbRows previous;
    RgbRows recognised;
    std::int32_t byteCount = 0;
    std::int32_t pixelCount = 0;
    double scale = 1.0;
    std::int32_t enlargedWidth = 0;
    std::int32_t enlargedHeight = 0;
    RgbRows enlarged;
    std::int32_t enlargedByteCount = 0;
    // False until EnlargePicture has filled `enlarged` since the last PrepareZoneBuffers.
    bool enlargedFilled = false;
};

// Enlargement factor for a zone of this height: the same in both directions.
double ZoneScale(int height);

// Size of the enlarged picture for a zone (truncated products, as the engine expects them).
struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
PictureSize EnlargedSize(int width, int height);

// Replaces all buffers for a zone at (left, top) of width x height pixels; `recognised` and
// `enlarged` start zero-filled. False (nothing changed) for sides outside 1..maxPictureSide.
bool PrepareZoneBuffers(ZoneCapture& zone, int left, int top, int width, int height);

// True when both pictures hold the same bytes.
bool PicturesEqual(const RgbRows& a, const RgbRows& b);

// Bicubic enlargement of `in` (w x h RGB rows) into `out` (outWidth x outHeight RGB rows,
// resized here). Pictures smaller than the 4 x 4 neighbourhood repeat their edge pixels.
void EnlargePicture(const RgbRows& in, int w, int h, RgbRows& out, int outWidth, int outHeight);

// `current` into `enlarged` of the zone.
void EnlargePicture(ZoneCapture& zone);

} // namespace zanto::monitor
