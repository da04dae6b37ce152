// A grid of int32 cells over one character box.
#include "engine/box_mask.h"

#include <algorithm>

namespace zanto::engine {

// Allocates width_ + 1 cells per row, the same stride Index uses, so the two must change together.
void BoxMask::Reset(int32_t cols, int32_t rows) {
    width_ = std::max(cols, 0);
    height_ = std::max(rows, 0);
    cells_.assign(static_cast<std::size_t>(height_) * (width_ + 1), 0);
}

int32_t BoxMask::CountSet() const {
    return static_cast<int32_t>(std::count_if(cells_.begin(), cells_.end(), [](int32_t v) { return v != 0; }));
}

// Source cells outside this grid read as 0, so a crop that runs over an edge is padded with
// background.
BoxMask BoxMask::Crop(int32_t left, int32_t top, int32_t cols, int32_t rows) const {
    BoxMask out;
    out.Reset(cols, rows);
    for (int32_t r = 0; r < out.height_; ++r) {
        for (int32_t c = 0; c < out.width_; ++c) {
            out.Set(r, c, At(top + r, left + c));
        }
    }
    return out;
}

} // namespace zanto::engine
