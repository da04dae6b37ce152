/*
 * Turns the sizes a producer states into a frame's place in its buffer, or into nothing when one
 * of them does not fit. Later checks rely on the limits set by earlier ones.
 */
#include "platform/stream_frame.h"

namespace zanto::platform {

std::optional<StreamFramePlace> PlaceStreamFrame(const StreamFrameOffer& offer) {
    if (offer.width < 1 || offer.width > maxStreamFrameSide || offer.height < 1 || offer.height > maxStreamFrameSide ||
        offer.stride < 0) {
        return std::nullopt;
    }
    const std::int64_t pixelBytes = offer.width * streamBytesPerPixel;
    // Width 100 with stride 0 gives rows of 400 bytes.
    const std::int64_t rowBytes = offer.stride == 0 ? pixelBytes : offer.stride;
    // A stride beyond the buffer is refused below; bounding it first keeps the product small.
    if (rowBytes < pixelBytes || static_cast<std::uint64_t>(rowBytes) > offer.maxsize) {
        return std::nullopt;
    }
    StreamFramePlace place;
    place.offset = offer.offset;
    place.rowBytes = static_cast<std::uint64_t>(rowBytes);
    place.width = static_cast<int>(offer.width);
    place.height = static_cast<int>(offer.height);
    const std::uint64_t bytes = place.Bytes();
    // The offset is tested before the subtraction, which would wrap otherwise. With maxsize 1000
    // and offset 200, size may be at most 800.
    if (offer.maxsize > offer.mapped || offer.offset > offer.maxsize || offer.size > offer.maxsize - offer.offset ||
        bytes > offer.size) {
        return std::nullopt;
    }
    return place;
}

} // namespace zanto::platform
