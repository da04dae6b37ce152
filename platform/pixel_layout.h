// How an X server's pixel values hold red, green and blue, and the conversion of a row of
// them into RGB bytes. Known layouts only: 16 bits 5-6-5, 24 or 32 bits 8-8-8 in either
// channel order, 32 bits 8-8-8 above a pad byte (a screen cast's xRGB and xBGR), 32 bits
// 10-10-10; the channel masks come from the server's visual or the stream's format.
#pragma once

#include <cstdint>
#include <optional>

namespace zanto::platform {

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

class PixelLayout {
public:
    // Empty for any layout the conversion does not know.
    static std::optional<PixelLayout> For(int bitsPerPixel, ChannelMasks masks);

    // Converts `width` pixels of `bytesPerPixel` bytes each, stored in the byte order the
    // server names (most significant first when `msbFirst`), into red, green, blue bytes.
    // Each channel keeps its top eight bits; narrower ones are not scaled up (5-6-5 white
    // is 248, 252, 248). The layouts screens use take a copy of their own; the bytes are
    // those of ConvertRowGeneric.
    void ConvertRow(const std::uint8_t* bits, bool msbFirst, int width, std::uint8_t* rgb) const;

    // The per-channel conversion that serves every known layout.
    void ConvertRowGeneric(const std::uint8_t* bits, bool msbFirst, int width, std::uint8_t* rgb) const;

    int BitsPerPixel() const { return bitsPerPixel_; }

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0; // of the mask's lowest bit
        int bits = 0;  // width of the mask
        std::uint8_t Take(std::uint32_t pixel) const;
        // Which byte of a stored pixel holds the channel whole, or -1.
        int ByteIndex(int bytesPerPixel, bool msbFirst) const;
    };
    PixelLayout(int bitsPerPixel, ChannelMasks masks);

    int bitsPerPixel_;
    bool is565_ = false;
    Channel red_;
    Channel green_;
    Channel blue_;
};

} // namespace zanto::platform
