// The latest frame of a screen-cast stream, kept as its rows, and zones copied out of it as
// RGB rows. Not locked: its owner guards it.
#pragma once

#include "platform/pixel_layout.h"
#include "platform/screen_source.h"
#include "platform/stream_frame.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zanto::platform {

class StreamPicture {
public:
    // Keeps the frame that lies at `place` in `buffer` (checked by PlaceStreamFrame).
    void Keep(const std::uint8_t* buffer, const StreamFramePlace& place, PixelLayout layout);

    // Copies a rectangle as RGB rows; the part outside the frame is black.
    CaptureStatus CopyZone(int left, int top, int width, int height, std::vector<std::uint8_t>& destination) const;

    bool Empty() const { return pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<std::uint8_t> pixels_; // rows of rowBytes_ bytes
    std::optional<PixelLayout> layout_;
    std::size_t rowBytes_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace zanto::platform
