// The learned reader: cuts a zone picture into glyphs and reads each against the taught
// samples of that zone; teaching adds the glyphs of a picture whose number is known.
#pragma once

#include "learned/glyph_cut.h"
#include "learned/sample_set.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::learned {

struct GlyphReading {
    GlyphBox box;
    int digit = -1;   // 0..9, or -1 when unlike every sample
    int score = 1000; // distance to the nearest sample, thousandths
};

struct LearnedReading {
    int rc = -1; // 0 when glyphs were found, -1 when the picture holds none
    std::vector<GlyphReading> glyphs;

    // The codes left to right, as the rule engine gives them.
    std::vector<std::int32_t> Codes() const;
};

// rgb: height top-down rows of width * 3 bytes.
LearnedReading ReadLearned(const SampleSet& set, std::span<const std::uint8_t> rgb, int width, int height);

struct TeachResult {
    bool stored = false;
    int glyphCount = 0;
    std::string message; // why nothing was stored
};

// Labels the picture's glyphs with the digits of `truth`, left to right, and adds them to
// `set`. Nothing is stored unless the glyphs and the digits pair up one to one.
TeachResult TeachLearned(SampleSet& set, std::span<const std::uint8_t> rgb, int width, int height,
                         std::string_view truth);

} // namespace zanto::learned
