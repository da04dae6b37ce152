/*
 * Answers capture requests from a picture already in memory. A request is clipped against the
 * picture's own size, and the overlapping rows are copied into the caller's buffer as they are.
 */
#include "platform/still_picture.h"

#include "platform/capture_rect.h"

#include <cstring>

namespace zanto::platform {

StillPicture::StillPicture(std::vector<std::uint8_t> rgb, int width, int height)
    : rgb_(std::move(rgb)), width_(width), height_(height) {}

CaptureStatus StillPicture::CaptureZone(int left, int top, int width, int height,
                                        std::vector<std::uint8_t>& destination) {
    if (!SizeDestination(width, height, destination)) {
        return CaptureStatus::CopyFailed;
    }
    const CaptureRect on = ClipToPicture(left, top, width, height, width_, height_, destination);
    for (long y = on.y0; y < on.y1 && !on.Empty(); ++y) {
        // Source rows are packed three-byte pixels without padding: with width_ 100, x0 5 and y 2,
        // the copy starts at byte (2 * 100 + 5) * 3 = 615.
        const std::size_t from =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(on.x0)) * 3;
        std::memcpy(destination.data() + on.Offset(on.x0, y), rgb_.data() + from,
                    static_cast<std::size_t>(on.x1 - on.x0) * 3);
    }
    return CaptureStatus::Ok;
}

} // namespace zanto::platform
