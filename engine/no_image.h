// Lowest layer of the recognition engine: the picture's geometry, its pixel records and
// the BMP images a bitmap run reads from and draws into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zanto::engine {

// One picture element with its input colour, working colour and the binarisation results.
struct NoPixel {
    int32_t origB = 0;
    int32_t origG = 0;
    int32_t origR = 0;
    int32_t workB = 0;
    int32_t workG = 0;
    int32_t workR = 0;
    int32_t validDot = 0; // ink of the whole-image binarisation
    int32_t fontDot = 0;  // ink of the in-band font binarisation
    int32_t grey = 0;     // chosen channel with ink dark (band rows only)
    int32_t reserved = 0;
};
static_assert(sizeof(NoPixel) == 40);

// Size of the header of a 24-bit BMP file image; pixel rows follow it.
inline constexpr std::size_t kBmpHeaderSize = 54;
// Largest picture the engine accepts, in pixels; keeps every product of counts in range.
inline constexpr int64_t kMaxPixelCount = int64_t{1} << 24;

// Bytes per row of a 24-bit BMP of the given width (rows are padded to 4 bytes).
constexpr int32_t BmpStride(int32_t width) {
    return ((width * 3 - 1) / 4) * 4 + 4;
}

class CNoImage {
public:
    int32_t width = 0;
    int32_t height = 0;
    // Owned; width*height records, index y*width + x, row 0 at the top.
    std::unique_ptr<NoPixel[]> pixels;
    int32_t stride = 0;
    // Not owned: the whole BMP file image a bitmap run reads, and the one it draws into.
    const uint8_t* bmpIn = nullptr;
    uint8_t* bmpOut = nullptr;
    // Byte sizes of the two BMP images, so that no access leaves them.
    std::size_t bmpInSize = 0;
    std::size_t bmpOutSize = 0;
    // Number of records behind `pixels`.
    int64_t pixelCount = 0;

    void SetImageSize(int32_t newWidth, int32_t newHeight);
    // Gives width*height records: the present array when it holds that many, otherwise a
    // new one of zeroed records. A size that is not positive or too large leaves no array,
    // and the next run then fails.
    void AllocPixels(int32_t newWidth, int32_t newHeight);

    // True when width, height, stride and the pixel array agree and lie within the limits.
    bool GeometryValid() const;
    NoPixel& Pixel(int32_t x, int32_t y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const NoPixel& Pixel(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Byte offset of image pixel (x, y) inside a bottom-up BMP image of this geometry.
    std::size_t BmpOffset(int32_t x, int32_t y) const;
    // Bytes a BMP image of this geometry needs: header and padded rows.
    std::size_t BmpImageSize() const;
};

} // namespace zanto::engine
