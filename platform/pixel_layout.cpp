/*
 * Turns rows of packed pixels into RGB bytes. For admits a fixed set of depths and masks, and the
 * constructor derives each channel's shift and width from its mask. ConvertRow then picks a loop:
 * one for 5-6-5, a byte copy where each channel fills a whole byte, and ConvertRowGeneric for the
 * rest. The loops must agree byte for byte, so a change of rounding in one belongs in the others.
 */
#include "platform/pixel_layout.h"

#include <bit>
#include <cstring>
#include <utility>

namespace zanto::platform {

namespace {

bool Is(ChannelMasks masks, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return masks.red == red && masks.green == green && masks.blue == blue;
}

// 8-8-8 with each channel in a byte of its own: three loads and three stores a pixel.
template <int Step>
void CopyBytes(const std::uint8_t* __restrict bits, int width, int red, int green, int blue,
               std::uint8_t* __restrict rgb) {
    for (int x = 0; x < width; ++x, bits += Step, rgb += 3) {
        rgb[0] = bits[red];
        rgb[1] = bits[green];
        rgb[2] = bits[blue];
    }
}

// The three bytes leave as one little-endian word: the vectoriser makes the byte-wise form slower.
template <bool MsbFirst>
void Convert565(const std::uint8_t* __restrict bits, int width, std::uint8_t* __restrict rgb) {
    static_assert(std::endian::native == std::endian::little);
    for (int x = 0; x < width; ++x, bits += 2, rgb += 3) {
        std::uint16_t stored;
        std::memcpy(&stored, bits, 2);
        // The left shift runs past 16 bits, hence the mask: 0x1234 becomes 0x3412.
        const std::uint32_t pixel = MsbFirst ? ((stored >> 8) | (stored << 8)) & 0xFFFFu : stored;
        // Red ends in the lowest byte, which is stored first: 0xF800 gives the word 0x0000F8, so
        // 248, 0, 0.
        const std::uint32_t word = ((pixel >> 8) & 0xF8) | (((pixel >> 3) & 0xFC) << 8) | (((pixel << 3) & 0xF8) << 16);
        // Only three bytes, or the last pixel would write past the row.
        std::memcpy(rgb, &word, 3);
    }
}

} // namespace

std::optional<PixelLayout> PixelLayout::For(int bitsPerPixel, ChannelMasks masks) {
    // ConvertRow leans on this list: depth 16 alone means 5-6-5, and the other steps are 3 or 4
    // bytes.
    const bool known = (bitsPerPixel == 16 && Is(masks, 0xF800, 0x07E0, 0x001F)) ||
                       ((bitsPerPixel == 24 || bitsPerPixel == 32) &&
                        (Is(masks, 0xFF0000, 0x00FF00, 0x0000FF) || Is(masks, 0x0000FF, 0x00FF00, 0xFF0000))) ||
                       (bitsPerPixel == 32 && (Is(masks, 0x0000FF00, 0x00FF0000, 0xFF000000) ||
                                               Is(masks, 0xFF000000, 0x00FF0000, 0x0000FF00) ||
                                               Is(masks, 0x3FF00000, 0x000FFC00, 0x000003FF)));
    if (!known) {
        return std::nullopt;
    }
    return PixelLayout(bitsPerPixel, masks);
}

PixelLayout::PixelLayout(int bitsPerPixel, ChannelMasks masks)
    : bitsPerPixel_(bitsPerPixel), is565_(bitsPerPixel == 16) {
    const std::pair<Channel*, std::uint32_t> channels[] = {
        {&red_, masks.red}, {&green_, masks.green}, {&blue_, masks.blue}};
    for (auto [channel, mask] : channels) {
        channel->mask = mask;
        // The mask 0x07E0 gives shift 5 and 6 bits. An empty mask does not get past For.
        channel->shift = std::countr_zero(mask);
        channel->bits = std::popcount(mask);
    }
}

std::uint8_t PixelLayout::Channel::Take(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    // Ten bits of 0x3FF shift down by 2 to 255; five bits of 31 shift up by 3 to 248.
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

int PixelLayout::Channel::ByteIndex(int bytesPerPixel, bool msbFirst) const {
    // The mask 0xFF0000 has shift 16: byte 2 when the lowest comes first, byte 1 of four when the
    // highest does.
    if (bits != 8 || shift % 8 != 0) {
        return -1;
    }
    const int fromLow = shift / 8;
    return msbFirst ? bytesPerPixel - 1 - fromLow : fromLow;
}

void PixelLayout::ConvertRow(const std::uint8_t* bits, bool msbFirst, int width, std::uint8_t* rgb) const {
    if (is565_) {
        msbFirst ? Convert565<true>(bits, width, rgb) : Convert565<false>(bits, width, rgb);
        return;
    }
    const int step = bitsPerPixel_ / 8;
    const int red = red_.ByteIndex(step, msbFirst);
    const int green = green_.ByteIndex(step, msbFirst);
    const int blue = blue_.ByteIndex(step, msbFirst);
    // Of the known layouts only 10-10-10 gets here, as its channels straddle bytes.
    if (red < 0 || green < 0 || blue < 0) {
        ConvertRowGeneric(bits, msbFirst, width, rgb);
    } else if (step == 4) {
        CopyBytes<4>(bits, width, red, green, blue, rgb);
    } else {
        CopyBytes<3>(bits, width, red, green, blue, rgb);
    }
}

void PixelLayout::ConvertRowGeneric(const std::uint8_t* bits, bool msbFirst, int width, std::uint8_t* rgb) const {
    const int step = bitsPerPixel_ / 8;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* at = bits + x * step;
        std::uint32_t pixel = 0;
        for (int i = 0; i < step; ++i) {
            // Reads from the most significant byte down, whichever end is stored first.
            const std::uint32_t byte = at[msbFirst ? i : step - 1 - i];
            pixel = (pixel << 8) | byte;
        }
        rgb[x * 3] = red_.Take(pixel);
        rgb[x * 3 + 1] = green_.Take(pixel);
        rgb[x * 3 + 2] = blue_.Take(pixel);
    }
}

} // namespace zanto::platform
