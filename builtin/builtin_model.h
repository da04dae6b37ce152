// The built-in reader's network: its fixed shape and its weights as loaded from the file.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zanto::builtin {

// The glyph picture the network reads: the text line's height over cellRows rows.
inline constexpr int cellRows = 24;
inline constexpr int cellColumns = 20;
// Ten digits and one class for every shape that is not a single digit.
inline constexpr int classCount = 11;
inline constexpr int notDigitClass = 10;

inline constexpr int firstFilters = 8;
inline constexpr int secondFilters = 16;
inline constexpr int hiddenUnits = 64;
// Two 2 x 2 poolings bring the cells down to this before the dense layers.
inline constexpr int pooledRows = cellRows / 4;
inline constexpr int pooledColumns = cellColumns / 4;
inline constexpr int denseInputs = secondFilters * pooledRows * pooledColumns;

// A layer in integers: out = clamp((sum of weight * in + bias) >> shift), one shift per output,
// so inference gives the same result on every compiler and machine.
struct IntegerLayer {
    int outputs = 0;
    int inputsPerOutput = 0;
    std::vector<std::int8_t> weights; // outputs x inputsPerOutput
    std::vector<std::int32_t> bias;
    std::vector<std::uint8_t> shift;
};

// Dot products run over whole groups of eight.
constexpr int PaddedLength(int length) {
    return (length + 7) / 8 * 8;
}

// A layer's weights widened to 16 bits, each output's row padded with zeros.
struct PreparedLayer {
    int outputs = 0;
    std::vector<std::int16_t> weights;
    std::vector<std::int32_t> bias;
    std::vector<std::uint8_t> shift;
};

struct PreparedNet {
    PreparedLayer firstConv;
    PreparedLayer secondConv;
    PreparedLayer hidden;
    PreparedLayer output;
};

// Loaded, checked weights.
class BuiltinModel {
public:
    IntegerLayer firstConv;  // 3 x 3 over the cells
    IntegerLayer secondConv; // 3 x 3 over firstFilters planes
    IntegerLayer hidden;
    IntegerLayer output; // logits in 1/logitUnits of a nat
    // A glyph whose best class has less probability than this (per mille) reads -1.
    int acceptPerMille = 900;
    // The same layers as inference reads them, made when the file is loaded.
    PreparedNet net;
};

inline constexpr int logitUnits = 32;

} // namespace zanto::builtin
