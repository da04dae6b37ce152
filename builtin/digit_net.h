// The network over one glyph picture: integer arithmetic only, so every build and platform
// reads the same digit with the same confidence.
#pragma once

#include "builtin/builtin_model.h"

#include <array>
#include <cstdint>

namespace zanto::builtin {

// Ink 0..255 per cell, row by row.
using GlyphCells = std::array<std::uint8_t, cellRows * cellColumns>;

// The layer as inference uses it.
PreparedLayer PrepareLayer(const IntegerLayer& layer);

struct ClassChoice {
    int best = notDigitClass; // 0..9, or notDigitClass
    int confidence = 0;       // the best class's probability, per mille
};

ClassChoice ClassifyCells(const PreparedNet& net, const GlyphCells& cells);

// The four layers of loaded weights prepared for inference.
PreparedNet PrepareNet(const BuiltinModel& model);

} // namespace zanto::builtin
