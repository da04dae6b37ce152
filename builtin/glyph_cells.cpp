// Cell edges are whole source pixels (floor of the exact edge), at least one pixel wide; sums
// come from a table of running sums over the glyph's columns.
#include "builtin/glyph_cells.h"

#include <algorithm>
#include <vector>

namespace zanto::builtin {
namespace {

int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return static_cast<int>(q);
}

} // namespace

GlyphCells MakeGlyphCells(const learned::InkMap& map, const learned::GlyphBox& box, TextLine line) {
    GlyphCells cells{};
    const int lineHeight = std::max(line.bottom - line.top, 1);
    const int width = box.Width();
    if (width < 1 || map.width < 1) {
        return cells;
    }
    // Running sums over the box's columns and the line's rows: sums[y][x] of ink above and left.
    const int rows = lineHeight;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>((rows + 1) * (width + 1)), 0);
    for (int y = 0; y < rows; ++y) {
        const int sourceY = line.top + y;
        std::uint32_t rowSum = 0;
        for (int x = 0; x < width; ++x) {
            if (sourceY >= 0 && sourceY < map.height) {
                rowSum += map.At(box.x0 + x, sourceY);
            }
            sums[static_cast<std::size_t>((y + 1) * (width + 1) + x + 1)] =
                sums[static_cast<std::size_t>(y * (width + 1) + x + 1)] + rowSum;
        }
    }
    std::array<int, cellRows + 1> rowEdge{};
    for (int r = 0; r <= cellRows; ++r) {
        rowEdge[static_cast<std::size_t>(r)] = r * lineHeight / cellRows;
    }
    // Column edges relative to the box's left side.
    std::array<int, cellColumns + 1> columnEdge{};
    const bool squeezed = static_cast<long long>(width) * cellRows > static_cast<long long>(cellColumns) * lineHeight;
    for (int c = 0; c <= cellColumns; ++c) {
        if (squeezed) {
            columnEdge[static_cast<std::size_t>(c)] = c * width / cellColumns;
        } else {
            // Centre of the box at the middle column, cellRows cells per line height.
            const long long origin =
                static_cast<long long>(width) * cellRows - static_cast<long long>(cellColumns) * lineHeight;
            columnEdge[static_cast<std::size_t>(c)] = FloorDiv(origin + 2LL * c * lineHeight, 2LL * cellRows);
        }
    }
    for (int r = 0; r < cellRows; ++r) {
        const int y0 = rowEdge[static_cast<std::size_t>(r)];
        const int y1 = std::max(rowEdge[static_cast<std::size_t>(r + 1)], y0 + 1);
        const int top = std::clamp(y0, 0, rows);
        const int bottom = std::clamp(y1, 0, rows);
        for (int c = 0; c < cellColumns; ++c) {
            const int x0 = columnEdge[static_cast<std::size_t>(c)];
            const int x1 = std::max(columnEdge[static_cast<std::size_t>(c + 1)], x0 + 1);
            const int left = std::clamp(x0, 0, width);
            const int right = std::clamp(x1, 0, width);
            const auto at = [&](int y, int x) { return sums[static_cast<std::size_t>(y * (width + 1) + x)]; };
            const std::uint32_t sum = at(bottom, right) - at(top, right) - at(bottom, left) + at(top, left);
            const auto area = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            cells[static_cast<std::size_t>(r * cellColumns + c)] = static_cast<std::uint8_t>((sum + area / 2) / area);
        }
    }
    return cells;
}

} // namespace zanto::builtin
