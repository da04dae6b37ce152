// Builds bitmap file images in memory, including ones whose headers lie.
#pragma once

#include "offline/bmp_format.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zanto::offline::testing {

struct BmpSpec {
    BmpSpec(std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t colours = 0)
        : width(w), height(h), bitCount(bits), clrUsed(colours) {}
    BmpSpec& WithPalette(std::vector<PaletteEntry> entries) {
        palette = std::move(entries);
        return *this;
    }
    BmpSpec& WithRows(std::vector<std::vector<std::uint8_t>> stored) {
        rows = std::move(stored);
        return *this;
    }

    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t clrUsed = 0;
    std::vector<PaletteEntry> palette;           // written after the headers
    std::vector<std::vector<std::uint8_t>> rows; // file rows in stored order, padding included
};

inline std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec) {
    std::vector<std::uint8_t> file(kBmpHeaderBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    WriteLe32(file.data() + kInfoSizeOffset, 40);
    WriteLe32(file.data() + kWidthOffset, static_cast<std::uint32_t>(spec.width));
    WriteLe32(file.data() + kHeightOffset, static_cast<std::uint32_t>(spec.height));
    WriteLe16(file.data() + kPlanesOffset, 1);
    WriteLe16(file.data() + kBitCountOffset, spec.bitCount);
    WriteLe32(file.data() + kClrUsedOffset, spec.clrUsed);
    for (const PaletteEntry& entry : spec.palette) {
        file.insert(file.end(), {entry.blue, entry.green, entry.red, entry.reserved});
    }
    for (const auto& row : spec.rows) {
        file.insert(file.end(), row.begin(), row.end());
    }
    WriteLe32(file.data() + kFileSizeOffset, static_cast<std::uint32_t>(file.size()));
    return file;
}

// A grey ramp palette: entry i is (i, i, i), so a decoded byte shows which index was used.
inline std::vector<PaletteEntry> GreyPalette(std::size_t count) {
    std::vector<PaletteEntry> palette(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        palette[i] = {level, level, level, 0};
    }
    return palette;
}

} // namespace zanto::offline::testing
