// A grid of int32 cells over one character box: the stroke mask and the hole grid of the
// second pass. Each row carries one spare cell past the last column, always 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zanto::engine {

class BoxMask {
public:
    // Replaces the grid by rows*cols zeroed cells (negative sizes give an empty grid).
    void Reset(int32_t cols, int32_t rows);
    void Clear() { Reset(0, 0); }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t r, int32_t c) const { return r >= 0 && r < height_ && c >= 0 && c < width_; }
    // Cells outside the grid read as 0 and are never written.
    int32_t At(int32_t r, int32_t c) const { return Contains(r, c) ? cells_[Index(r, c)] : 0; }
    void Set(int32_t r, int32_t c, int32_t value) {
        if (Contains(r, c)) {
            cells_[Index(r, c)] = value;
        }
    }
    // Number of non-zero cells.
    int32_t CountSet() const;
    // The cells of columns left..left+cols-1 and rows top..top+rows-1 as a new grid.
    BoxMask Crop(int32_t left, int32_t top, int32_t cols, int32_t rows) const;

private:
    std::size_t Index(int32_t r, int32_t c) const { return static_cast<std::size_t>(r) * (width_ + 1) + c; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<int32_t> cells_;
};

} // namespace zanto::engine
