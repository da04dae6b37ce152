// Area-weighted resampling of the glyph box into the cell grid, rows then columns.
#include "learned/glyph_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zanto::learned {
namespace {

struct Share {
    int pixel = 0;
    float weight = 0.0f;
};

// For each of `cells` equal parts of [first, first + length), the pixels it covers and how much.
std::vector<std::vector<Share>> Shares(int first, int length, int cells) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(cells));
    const float step = static_cast<float>(length) / static_cast<float>(cells);
    for (int c = 0; c < cells; ++c) {
        const float a = static_cast<float>(c) * step;
        const float b = a + step;
        for (int p = static_cast<int>(a); p < length && static_cast<float>(p) < b; ++p) {
            const float covered = std::min(b, static_cast<float>(p + 1)) - std::max(a, static_cast<float>(p));
            if (covered > 0.0f) {
                shares[static_cast<std::size_t>(c)].push_back({first + p, covered / step});
            }
        }
    }
    return shares;
}

std::uint16_t Thousandths(int value, int whole) {
    return static_cast<std::uint16_t>(std::clamp(value * 1000 / std::max(whole, 1), 0, 65535));
}

} // namespace

GlyphShape MakeGlyphShape(const InkMap& map, const GlyphBox& box, int lineTop, int lineHeight) {
    GlyphShape shape;
    shape.width = Thousandths(box.Width(), lineHeight);
    shape.height = Thousandths(box.Height(), lineHeight);
    shape.top = Thousandths(box.top - lineTop, lineHeight);
    if (box.Width() < 1 || box.Height() < 1) {
        return shape;
    }
    const auto columns = Shares(box.x0, box.Width(), shapeColumns);
    const auto rows = Shares(box.top, box.Height(), shapeRows);
    std::vector<float> band(static_cast<std::size_t>(shapeColumns));
    for (int r = 0; r < shapeRows; ++r) {
        std::fill(band.begin(), band.end(), 0.0f);
        for (const Share& row : rows[static_cast<std::size_t>(r)]) {
            for (int c = 0; c < shapeColumns; ++c) {
                float sum = 0.0f;
                for (const Share& column : columns[static_cast<std::size_t>(c)]) {
                    sum += column.weight * static_cast<float>(map.At(column.pixel, row.pixel));
                }
                band[static_cast<std::size_t>(c)] += row.weight * sum;
            }
        }
        for (int c = 0; c < shapeColumns; ++c) {
            shape.cells[static_cast<std::size_t>(r * shapeColumns + c)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(band[static_cast<std::size_t>(c)]), 0L, 255L));
        }
    }
    return shape;
}

} // namespace zanto::learned
