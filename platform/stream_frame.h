// A screen-cast frame that another process hands over: every size it states is checked, in
// 64 bits, against what was offered and what is mapped before a byte of it is read.
#pragma once

#include <cstdint>
#include <optional>

namespace zanto::platform {

// The largest frame side the stream offers to take; four bytes a pixel.
inline constexpr std::int64_t maxStreamFrameSide = 16384;
inline constexpr std::int64_t streamBytesPerPixel = 4;

// What the producer says about one buffer, as it says it.
struct StreamFrameOffer {
    std::int64_t width = 0; // of the negotiated format
    std::int64_t height = 0;
    std::int64_t stride = 0;   // bytes a row; 0 when the producer leaves it to the format
    std::uint64_t offset = 0;  // of the frame in the buffer
    std::uint64_t size = 0;    // bytes of valid data from the offset
    std::uint64_t maxsize = 0; // bytes of the buffer
    std::uint64_t mapped = 0;  // bytes that really back the buffer in this process
};

// Where a frame that fits lies in its buffer.
struct StreamFramePlace {
    std::uint64_t offset = 0;
    std::uint64_t rowBytes = 0;
    int width = 0;
    int height = 0;

    std::uint64_t Bytes() const { return rowBytes * static_cast<std::uint64_t>(height); }
};

// The frame's place, or nothing when any stated size does not fit: such a frame is skipped.
std::optional<StreamFramePlace> PlaceStreamFrame(const StreamFrameOffer& offer);

} // namespace zanto::platform
