// Geometry and pixel array of the engine's lowest layer.
#include "engine/no_image.h"

#include <new>

namespace zanto::engine {

void CNoImage::SetImageSize(int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    // A width outside the accepted range gets no stride, so the run refuses it.
    stride = newWidth > 0 && newWidth <= kMaxPixelCount ? BmpStride(newWidth) : 0;
}

void CNoImage::AllocPixels(int32_t newWidth, int32_t newHeight) {
    const int64_t count = newWidth > 0 && newHeight > 0 ? int64_t{newWidth} * newHeight : 0;
    // Every reading writes each field it reads before reading it, so the records of the
    // zone read last serve as they are.
    if (pixels && count == pixelCount) {
        return;
    }
    pixels.reset();
    pixelCount = 0;
    if (count == 0 || count > kMaxPixelCount) {
        return;
    }
    pixels.reset(new (std::nothrow) NoPixel[static_cast<std::size_t>(count)]());
    if (pixels) {
        pixelCount = count;
    }
}

bool CNoImage::GeometryValid() const {
    if (width <= 0 || height <= 0 || !pixels) {
        return false;
    }
    return int64_t{width} * height == pixelCount && stride == BmpStride(width);
}

std::size_t CNoImage::BmpOffset(int32_t x, int32_t y) const {
    return kBmpHeaderSize + static_cast<std::size_t>(height - y - 1) * static_cast<std::size_t>(stride) +
           3 * static_cast<std::size_t>(x);
}

std::size_t CNoImage::BmpImageSize() const {
    return kBmpHeaderSize + static_cast<std::size_t>(height) * static_cast<std::size_t>(stride);
}

} // namespace zanto::engine
