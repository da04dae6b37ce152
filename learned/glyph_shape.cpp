// Area-weighted resampling of the glyph box into the cell grid, rows then columns.
#include "learned/glyph_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zanto::learned {
namespace {

struct Share {
    int cell = 0;
    int pixel = 0;
    float weight = 0.0f;
};

// For each of `cells` equal parts of [start, start + length), the pixels of [0, size) it covers
// and how much of the part each covers; by cell, then by pixel.
std::vector<Share> Shares(float start, float length, int cells, int size) {
    std::vector<Share> shares;
    shares.reserve(static_cast<std::size_t>(cells) * 3);
    const float step = length / static_cast<float>(cells);
    for (int c = 0; c < cells; ++c) {
        const float a = start + static_cast<float>(c) * step;
        const float b = a + step;
        for (int p = std::max(static_cast<int>(std::floor(a)), 0); p < size && static_cast<float>(p) < b; ++p) {
            const float covered = std::min(b, static_cast<float>(p + 1)) - std::max(a, static_cast<float>(p));
            if (covered > 0.0f) {
                shares.push_back({c, p, covered / step});
            }
        }
    }
    return shares;
}

// Strongest ink of column (or row) `line` across [from, to); 0 outside the picture.
int LineInk(const InkMap& map, bool column, int line, int from, int to) {
    if (line < 0 || line >= (column ? map.width : map.height)) {
        return 0;
    }
    int ink = 0;
    for (int i = from; i < to; ++i) {
        ink = std::max(ink, static_cast<int>(column ? map.At(line, i) : map.At(i, line)));
    }
    return ink;
}

// Where the ink crosses the glyph level between the box's edge line `inside` and the line
// `outside` next to it: a glyph drawn at another sub-pixel phase gets the same edge. The
// pixel edge when the outer line holds glyph ink too (a cut between touching glyphs).
float EdgeAt(const InkMap& map, bool column, int inside, int outside, int from, int to) {
    const float pixelEdge = static_cast<float>(std::max(inside, outside));
    const int in = LineInk(map, column, inside, from, to);
    const int out = LineInk(map, column, outside, from, to);
    if (in < glyphInkLevel || out >= glyphInkLevel) {
        return pixelEdge;
    }
    const float beyond = static_cast<float>(glyphInkLevel - out) / static_cast<float>(in - out);
    // Half a pixel outward of the pixel edge when the outer line is blank, half inward when
    // the edge line is hardly above the level.
    return outside < inside ? pixelEdge - 0.5f + beyond : pixelEdge + 0.5f - beyond;
}

std::uint16_t Thousandths(float value, int whole) {
    return static_cast<std::uint16_t>(
        std::clamp(std::lround(value * 1000.0f / static_cast<float>(std::max(whole, 1))), 0L, 65535L));
}

} // namespace

GlyphShape MakeGlyphShape(const InkMap& map, const GlyphBox& box, int lineTop, int lineHeight, EdgeShift shift) {
    GlyphShape shape;
    if (box.Width() < 1 || box.Height() < 1) {
        return shape;
    }
    const float left = EdgeAt(map, true, box.x0, box.x0 - 1, box.top, box.bottom);
    const float right = EdgeAt(map, true, box.x1 - 1, box.x1, box.top, box.bottom);
    const float top = EdgeAt(map, false, box.top, box.top - 1, box.x0, box.x1) + static_cast<float>(shift.top);
    const float bottom =
        EdgeAt(map, false, box.bottom - 1, box.bottom, box.x0, box.x1) + static_cast<float>(shift.bottom);
    if (bottom - top < 1.0f) {
        return shape;
    }
    shape.width = Thousandths(right - left, lineHeight);
    shape.height = Thousandths(bottom - top, lineHeight);
    shape.top = Thousandths(top - static_cast<float>(lineTop), lineHeight);
    const std::vector<Share> columns = Shares(left, right - left, shapeColumns, map.width);
    const std::vector<Share> rows = Shares(top, bottom - top, shapeRows, map.height);
    if (columns.empty() || rows.empty()) {
        return shape;
    }
    // Each pixel row of the glyph resampled across first, then the rows into cells.
    const int firstRow = rows.front().pixel;
    const int rowCount = rows.back().pixel - firstRow + 1;
    std::vector<float> across(static_cast<std::size_t>(rowCount * shapeColumns), 0.0f);
    for (int y = 0; y < rowCount; ++y) {
        const std::uint8_t* line =
            &map.ink[static_cast<std::size_t>(firstRow + y) * static_cast<std::size_t>(map.width)];
        float* out = &across[static_cast<std::size_t>(y * shapeColumns)];
        for (const Share& column : columns) {
            out[column.cell] += column.weight * static_cast<float>(line[column.pixel]);
        }
    }
    std::array<float, shapeCells> cells{};
    for (const Share& row : rows) {
        const float* in = &across[static_cast<std::size_t>((row.pixel - firstRow) * shapeColumns)];
        float* out = &cells[static_cast<std::size_t>(row.cell * shapeColumns)];
        for (int c = 0; c < shapeColumns; ++c) {
            out[c] += row.weight * in[c];
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        shape.cells[i] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(cells[i] + 0.5f), 0, 255));
    }
    return shape;
}

} // namespace zanto::learned
