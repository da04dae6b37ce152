// The text band copied out of the pixel records for segmentation and the first pass:
// ink, grey level and region labels, indexed by band row and image column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zanto::engine {

// Region labels of the first pass.
inline constexpr int32_t kLabelNone = 0;
inline constexpr int32_t kLabelUpper = 1;
inline constexpr int32_t kLabelLower = 2;

struct BandMaps {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<int32_t> inkMap;
    std::vector<int32_t> greyMap;
    std::vector<int32_t> labelMap;

    BandMaps(int32_t bandRows, int32_t bandCols)
        : rows(bandRows), cols(bandCols), inkMap(Size(bandRows, bandCols), 0), greyMap(Size(bandRows, bandCols), 0),
          labelMap(Size(bandRows, bandCols), 0) {}

    std::size_t Index(int32_t r, int32_t x) const { return static_cast<std::size_t>(r) * cols + x; }
    bool Ink(int32_t r, int32_t x) const { return inkMap[Index(r, x)] == 1; }
    int32_t& Label(int32_t r, int32_t x) { return labelMap[Index(r, x)]; }
    int32_t Label(int32_t r, int32_t x) const { return labelMap[Index(r, x)]; }

private:
    static std::size_t Size(int32_t bandRows, int32_t bandCols) {
        return static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(bandCols) + 1;
    }
};

} // namespace zanto::engine
