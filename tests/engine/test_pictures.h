// Pictures for the engine tests: a canvas of three-byte pixels with rectangles and
// seven-segment digits, turned into raw rows or a 24-bit BMP image, a BMP loader, and a
// band of ink given column by column.
#pragma once

#include "engine/no_image.h"
#include "engine/no_recog.h"
#include "tests/support/seven_segment.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zanto::engine::testing {

// Bytes 0, 1, 2 of a pixel, the positions the engine reads as origB, origG, origR.
struct Colour {
    uint8_t b0 = 0;
    uint8_t b1 = 0;
    uint8_t b2 = 0;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

struct Canvas {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes; // top-down rows of width*3 bytes

    Canvas(int32_t w, int32_t h, Colour ground = kWhite)
        : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 3) {
        Fill(0, 0, w, h, ground);
    }

    void Set(int32_t x, int32_t y, Colour c) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = c.b0;
        p[1] = c.b1;
        p[2] = c.b2;
    }
    // Rectangle of w x h pixels with its top-left corner at (x, y).
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, Colour c) {
        for (int32_t yy = y; yy < y + h; ++yy) {
            for (int32_t xx = x; xx < x + w; ++xx) {
                Set(xx, yy, c);
            }
        }
    }

    // A seven-segment digit in a w x h cell with strokes `s` pixels thick.
    void Digit(int32_t digit, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s, Colour ink = kBlack) {
        zanto::testing::DrawSevenSegment(digit, x, y, w, h, s,
                                         [&](int fx, int fy, int fw, int fh) { Fill(fx, fy, fw, fh, ink); });
    }

    // A complete 24-bit BMP file image of the canvas: a zero header of 54 bytes and
    // bottom-up padded rows.
    std::vector<uint8_t> Bmp() const {
        const int32_t stride = BmpStride(width);
        std::vector<uint8_t> image(kBmpHeaderSize + static_cast<std::size_t>(stride) * height, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
                uint8_t* q = &image[kBmpHeaderSize + static_cast<std::size_t>(height - 1 - y) * stride + 3 * x];
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
            }
        }
        return image;
    }
};

// A stored 24-bit BMP fixture: its size and whole file image.
struct BmpFile {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> image;
};

inline int32_t ReadLe32(const std::vector<uint8_t>& data, std::size_t at) {
    return static_cast<int32_t>(uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
                                uint32_t{data[at + 3]} << 24);
}

inline BmpFile LoadBmp(const std::string& name) {
    std::ifstream in(std::string(ZANTO_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
    BmpFile file;
    file.image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file.image.size() >= kBmpHeaderSize) {
        file.width = ReadLe32(file.image, 18);
        file.height = ReadLe32(file.image, 22);
    }
    return file;
}

// An engine whose whole picture is the band, with ink given column by column as strings
// of '#' (ink) and '.' (background), top row first; the column statistics are measured.
inline std::unique_ptr<CNoRecog> BandFromColumns(const std::vector<std::string>& cols) {
    auto engine = std::make_unique<CNoRecog>();
    const auto w = static_cast<int32_t>(cols.size());
    const auto h = static_cast<int32_t>(cols[0].size());
    engine->SetImageSize(w, h);
    engine->AllocPixels(w, h);
    engine->bandTop = 0;
    engine->bandBottom = h - 1;
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            engine->Pixel(x, y).validDot = cols[x][y] == '#' ? 1 : 0;
        }
    }
    BandMaps maps(h, w);
    engine->FillBandMaps(maps);
    engine->MeasureColumns(maps);
    return engine;
}

} // namespace zanto::engine::testing
