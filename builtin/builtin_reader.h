// The built-in reader: reads digits in any common screen font without teaching, and says -1
// for a glyph it is not sure of rather than guess.
#pragma once

#include "builtin/builtin_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zanto::builtin {

struct BuiltinGlyph {
    int left = 0, top = 0, right = 0, bottom = 0; // box in the picture, right/bottom exclusive
    int digit = -1;                               // 0..9, or -1 when not sure
    int confidence = 0;                           // per mille
};

struct BuiltinReading {
    int rc = -1; // 0 when glyphs were found, -1 when the picture holds none
    std::vector<BuiltinGlyph> glyphs;

    // The codes left to right, as the rule engine gives them.
    std::vector<std::int32_t> Codes() const;
};

// Refuses a missing, damaged or foreign file with a message for the user in `error`.
std::optional<BuiltinModel> LoadBuiltinModel(const std::string& pathUtf8, std::string& error);

// rgb: height top-down rows of width * 3 bytes, the monitor's enlarged zone picture.
BuiltinReading ReadBuiltin(const BuiltinModel& model, std::span<const std::uint8_t> rgb, int width, int height);

} // namespace zanto::builtin
