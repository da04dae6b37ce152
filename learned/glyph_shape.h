// A glyph brought to a fixed size for comparison: its ink averaged into a grid of cells,
// plus where and how large its box is on the text line.
#pragma once

#include "learned/glyph_cut.h"
#include "learned/ink_map.h"

#include <array>
#include <cstdint>

namespace zanto::learned {

inline constexpr int shapeColumns = 16;
inline constexpr int shapeRows = 20;
inline constexpr int shapeCells = shapeColumns * shapeRows;

struct GlyphShape {
    // Mean ink of each cell, row by row, 0..255.
    std::array<std::uint8_t, shapeCells> cells{};
    // Box width, box height and box top below the line's top, in thousandths of the line height.
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t top = 0;
};

// Pixels to move the glyph's found top and bottom edges by (down when positive).
struct EdgeShift {
    int top = 0;
    int bottom = 0;
};

// The shape of `box` in `map`; lineTop and lineHeight describe the text line it stands on.
GlyphShape MakeGlyphShape(const InkMap& map, const GlyphBox& box, int lineTop, int lineHeight, EdgeShift shift = {});

} // namespace zanto::learned
