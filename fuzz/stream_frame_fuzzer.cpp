// Feeds arbitrary buffer descriptions, as a screen-cast producer states them, to the frame
// checks, over a buffer exactly as large as the mapping it claims. A frame that is placed
// must lie inside that buffer (AddressSanitizer sees any read past it), and any zone copied
// from it must come out whole with black beyond the frame's edge.
#include "platform/stream_frame.h"
#include "platform/stream_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using namespace zanto::platform;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = std::min(sizeof value, size_ - at_);
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The byte orders the stream takes: BGRx, RGBx, xRGB, xBGR.
const ChannelMasks layouts[] = {{0x00ff0000u, 0x0000ff00u, 0x000000ffu},
                                {0x000000ffu, 0x0000ff00u, 0x00ff0000u},
                                {0x0000ff00u, 0x00ff0000u, 0xff000000u},
                                {0xff000000u, 0x00ff0000u, 0x0000ff00u}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // The fields as the format and the buffer carry them.
    StreamFrameOffer offer;
    offer.width = in.Take<std::uint32_t>();
    offer.height = in.Take<std::uint32_t>();
    offer.stride = in.Take<std::int32_t>();
    offer.offset = in.Take<std::uint32_t>();
    offer.size = in.Take<std::uint32_t>();
    offer.maxsize = in.Take<std::uint32_t>();
    // What really backs the buffer, kept small enough to allocate.
    offer.mapped = in.Take<std::uint32_t>() % (std::uint32_t{1} << 18);
    const std::optional<StreamFramePlace> place = PlaceStreamFrame(offer);
    if (!place) {
        return 0;
    }
    Require(place->width >= 1 && place->width <= maxStreamFrameSide && place->height >= 1 &&
            place->height <= maxStreamFrameSide);
    Require(place->rowBytes >= static_cast<std::uint64_t>(place->width) * streamBytesPerPixel);
    Require(place->offset + place->Bytes() <= offer.maxsize && offer.maxsize <= offer.mapped);

    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(offer.mapped));
    StreamPicture picture;
    const std::optional<PixelLayout> layout = PixelLayout::For(32, layouts[in.Take<std::uint8_t>() % 4]);
    Require(layout.has_value());
    picture.Keep(buffer.data(), *place, *layout);
    Require(picture.Width() == place->width && picture.Height() == place->height);

    const int left = in.Take<std::int16_t>();
    const int top = in.Take<std::int16_t>();
    const int width = in.Take<std::uint8_t>() % 64 + 1;
    const int height = in.Take<std::uint8_t>() % 64 + 1;
    std::vector<std::uint8_t> zone(static_cast<std::size_t>(width * height * 3), 0xaa);
    Require(picture.CopyZone(left, top, width, height, zone) == CaptureStatus::Ok);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool onFrame = left + x >= 0 && left + x < place->width && top + y >= 0 && top + y < place->height;
            const std::uint8_t* rgb = &zone[static_cast<std::size_t>((y * width + x) * 3)];
            if (!onFrame) {
                Require(rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0);
            }
        }
    }
    return 0;
}
