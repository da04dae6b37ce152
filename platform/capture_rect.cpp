/*
 * Sizes and blacks a capture's RGB buffer and clips the request to the picture; SizeDestination
 * must succeed first, because ClipToPicture fills the rectangle's bytes without checking the
 * buffer's size.
 */
#include "platform/capture_rect.h"

#include <algorithm>

namespace zanto::platform {

bool SizeDestination(int width, int height, std::vector<std::uint8_t>& destination) {
    if (width < 1 || height < 1) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (destination.size() < bytes) {
        destination.resize(bytes);
    }
    return true;
}

CaptureRect ClipToPicture(int left, int top, int width, int height, int pictureWidth, int pictureHeight,
                          std::vector<std::uint8_t>& destination) {
    CaptureRect rect;
    rect.left = left;
    rect.top = top;
    rect.rowBytes = static_cast<std::size_t>(width) * 3;
    // GdiScreen copies only the part on the picture, so the rest would otherwise keep an earlier
    // capture's pixels.
    std::fill(destination.begin(), destination.begin() + static_cast<std::ptrdiff_t>(rect.rowBytes * height), 0);
    // Left -10 and width 100 on a picture 80 wide give x0 = 0 and x1 = 80; left 100 gives x0 = 100
    // and x1 = 80, which is empty.
    rect.x0 = std::max<long>(left, 0);
    rect.y0 = std::max<long>(top, 0);
    rect.x1 = std::min<long>(static_cast<long>(left) + width, pictureWidth);
    rect.y1 = std::min<long>(static_cast<long>(top) + height, pictureHeight);
    return rect;
}

} // namespace zanto::platform
