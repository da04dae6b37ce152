// The taught glyphs of one zone: shapes labelled with their digit, and how far apart the
// parts of one glyph and the glyphs themselves stood while teaching.
#pragma once

#include "learned/glyph_shape.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zanto::learned {

// Beyond this many samples of one digit the oldest is dropped when a new one comes.
inline constexpr int maxSamplesPerDigit = 64;

// Gaps and widths are noted up to this many thousandths of the line height, the most a glyph
// shape holds: anything wider is no digit of that line.
inline constexpr std::int32_t maxThousandths = 65535;

struct Sample {
    std::uint8_t digit = 0;
    GlyphShape shape;
};

struct SampleSet {
    std::vector<Sample> samples;
    // Widest gap inside one glyph and narrowest gap between two glyphs seen while teaching,
    // in thousandths of the line height; -1 while none was seen.
    std::int32_t innerGap = -1;
    std::int32_t outerGap = -1;
    // Width of the widest taught glyph, thousandths of the line height; -1 before teaching.
    std::int32_t widest = -1;
    // Parts tied by faint ink are joined into one glyph (taught on glyphs that come in parts).
    bool joinsBridges = false;
};

std::array<int, 10> SamplesPerDigit(const SampleSet& set);

// Pixels on a line of `lineHeight` that `thousandths` of its height make, rounded down; capped
// far beyond any picture, so that a huge line cannot overflow what is derived from it.
int LinePixels(std::int64_t thousandths, int lineHeight);

// Gap in pixels up to which column runs are joined into one glyph on a line of this height;
// -1 joins nothing.
int JoinGap(const SampleSet& set, int lineHeight);

// Width in pixels beyond which a run on a line of this height holds more than one glyph;
// 0 before teaching.
int SplitWidth(const SampleSet& set, int lineHeight);

// Width in pixels of a glyph on a line of this height as wide as three quarters of the
// samples or more: about the glyphs' pitch when they touch. 0 without samples.
int GlyphWidth(const SampleSet& set, int lineHeight);

// Width in pixels of the narrowest sample on a line of this height; 0 without samples.
int NarrowestWidth(const SampleSet& set, int lineHeight);

// Notes the gaps (in pixels on a line of `lineHeight`) of one taught picture.
void NoteGaps(SampleSet& set, const std::vector<int>& joinedGaps, const std::vector<int>& keptGaps, int lineHeight);
void NoteWidth(SampleSet& set, int width, int lineHeight);

// Adds a sample unless one of the same digit already has exactly that shape.
void AddSample(SampleSet& set, std::uint8_t digit, const GlyphShape& shape);

} // namespace zanto::learned
