#include "platform/pixel_layout.h"

#include <bit>
#include <utility>

namespace zanto::platform {

namespace {

bool Is(ChannelMasks masks, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return masks.red == red && masks.green == green && masks.blue == blue;
}

} // namespace

std::optional<PixelLayout> PixelLayout::For(int bitsPerPixel, ChannelMasks masks) {
    const bool known = (bitsPerPixel == 16 && Is(masks, 0xF800, 0x07E0, 0x001F)) ||
                       ((bitsPerPixel == 24 || bitsPerPixel == 32) &&
                        (Is(masks, 0xFF0000, 0x00FF00, 0x0000FF) || Is(masks, 0x0000FF, 0x00FF00, 0xFF0000))) ||
                       (bitsPerPixel == 32 && Is(masks, 0x3FF00000, 0x000FFC00, 0x000003FF));
    if (!known) {
        return std::nullopt;
    }
    return PixelLayout(bitsPerPixel, masks);
}

PixelLayout::PixelLayout(int bitsPerPixel, ChannelMasks masks) : bitsPerPixel_(bitsPerPixel) {
    const std::pair<Channel*, std::uint32_t> channels[] = {
        {&red_, masks.red}, {&green_, masks.green}, {&blue_, masks.blue}};
    for (auto [channel, mask] : channels) {
        channel->mask = mask;
        channel->shift = std::countr_zero(mask);
        channel->bits = std::popcount(mask);
    }
}

std::uint8_t PixelLayout::Channel::Take(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

void PixelLayout::ConvertRow(const std::uint8_t* bits, bool msbFirst, int width, std::uint8_t* rgb) const {
    const int step = bitsPerPixel_ / 8;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* at = bits + x * step;
        std::uint32_t pixel = 0;
        for (int i = 0; i < step; ++i) {
            const std::uint32_t byte = at[msbFirst ? i : step - 1 - i];
            pixel = (pixel << 8) | byte;
        }
        rgb[x * 3] = red_.Take(pixel);
        rgb[x * 3 + 1] = green_.Take(pixel);
        rgb[x * 3 + 2] = blue_.Take(pixel);
    }
}

} // namespace zanto::platform
