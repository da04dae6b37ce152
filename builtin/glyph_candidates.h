// Where glyphs may be in an ink map: the runs of inked columns, and the boxes that joining
// neighbours (a digit in separate segments) or cutting a run (glyphs that touch) gives.
#pragma once

#include "builtin/glyph_cells.h"
#include "learned/glyph_cut.h"
#include "learned/ink_map.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zanto::builtin {

// The ink of an enlarged zone picture, against the background the zone shows around its glyphs.
learned::InkMap MakeZoneInk(std::span<const std::uint8_t> rgb, int width, int height);

struct GlyphRuns {
    std::vector<learned::GlyphBox> runs; // left to right
    TextLine line;
};

GlyphRuns FindGlyphRuns(const learned::InkMap& map);

// The box around both, as one glyph.
learned::GlyphBox JoinedBox(const learned::GlyphBox& a, const learned::GlyphBox& b);

// Whether a and b (a to the left) are close and narrow enough together to be one glyph.
bool MayJoin(const learned::GlyphBox& a, const learned::GlyphBox& b, TextLine line);

// Whether a box is wide enough to hold two glyphs that touch.
bool MaySplit(const learned::GlyphBox& box, TextLine line);

// The columns a box may be cut at, left to right: the faint valleys where glyphs that touch
// are joined only by the blur of their edges.
std::vector<int> CutColumns(const learned::InkMap& map, const learned::GlyphBox& box);

// Where a run too wide for one glyph is cut when it has no valleys (glyphs that touch with a full
// stroke): at the faintest column near each multiple of an even pitch, for two to five glyphs.
std::vector<int> PitchCuts(const learned::InkMap& map, const learned::GlyphBox& box, TextLine line);

// A box's edges and the columns between them, in order and without repeats.
std::vector<int> CutEdges(const learned::GlyphBox& box, std::vector<int> cuts);

// The part of `box` between columns x0 and x1, shrunk to its ink; none when it holds none or
// is wider than a glyph.
std::optional<learned::GlyphBox> PartBox(const learned::InkMap& map, const learned::GlyphBox& box, int x0, int x1,
                                         TextLine line);

// Every box the reader may classify in this map, without repeats: what the training program
// labels, so the network learns the shapes the reader shows it.
std::vector<learned::GlyphBox> AllCandidateBoxes(const learned::InkMap& map, const GlyphRuns& runs);

} // namespace zanto::builtin
