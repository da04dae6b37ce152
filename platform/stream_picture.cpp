/*
 * Keeps its own copy of the latest frame in the producer's pixel layout, and converts to RGB just
 * the zone a caller asks for. Keep replaces the pixels together with the measures that CopyZone
 * reads them by.
 */
#include "platform/stream_picture.h"

#include "platform/capture_rect.h"

namespace zanto::platform {

void StreamPicture::Keep(const std::uint8_t* buffer, const StreamFramePlace& place, PixelLayout layout) {
    const std::uint8_t* first = buffer + place.offset;
    // Row padding is copied too, so rowBytes_ remains the step between rows.
    pixels_.assign(first, first + place.Bytes());
    layout_ = layout;
    rowBytes_ = static_cast<std::size_t>(place.rowBytes);
    width_ = place.width;
    height_ = place.height;
}

CaptureStatus StreamPicture::CopyZone(int left, int top, int width, int height,
                                      std::vector<std::uint8_t>& destination) const {
    if (!SizeDestination(width, height, destination)) {
        return CaptureStatus::CopyFailed;
    }
    // Before the first Keep there is no layout to convert with.
    if (pixels_.empty() || !layout_) {
        return CaptureStatus::CopyFailed;
    }
    const CaptureRect on = ClipToPicture(left, top, width, height, width_, height_, destination);
    for (long y = on.y0; y < on.y1 && !on.Empty(); ++y) {
        // With rowBytes_ 448, x0 3 and y 2, the row starts at 2 * 448 + 3 * 4 = 908.
        const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * rowBytes_ +
                                  static_cast<std::size_t>(on.x0) * streamBytesPerPixel;
        layout_->ConvertRow(row, false, static_cast<int>(on.x1 - on.x0), destination.data() + on.Offset(on.x0, y));
    }
    return CaptureStatus::Ok;
}

} // namespace zanto::platform
