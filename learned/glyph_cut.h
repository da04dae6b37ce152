// Cutting an ink map into glyphs: runs of columns that hold ink, each with its ink's box.
#pragma once

#include "learned/ink_map.h"

#include <functional>
#include <vector>

namespace zanto::learned {

// Half-open pixel box of one glyph in the picture.
struct GlyphBox {
    int x0 = 0;
    int x1 = 0;
    int top = 0;
    int bottom = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return bottom - top; }
};

// Ink at or above this level (of 255) marks a glyph pixel.
inline constexpr int glyphInkLevel = 100;

// Column runs that hold glyph ink, left to right, without specks lower than a third of the
// tallest run (dirt, a stray pixel row of a frame).
std::vector<GlyphBox> FindInkRuns(const InkMap& map);

// Distance no glyph exceeds: the score of a glyph without samples to compare it with.
inline constexpr int unknownScore = 1000;

// Distance of the glyph in a box to the nearest taught sample, thousandths; lower is closer.
using GlyphScore = std::function<int(const GlyphBox&)>;

// Splits runs wider than `maxWidth` pixels. A run holds about its width over `glyphWidth` (a
// typical glyph's width, pixels) glyphs. A run of two is cut where both parts come closest to
// taught samples (`score`), as glyphs that touch leave no clean gap; of more, the first glyph
// is cut off near the even pitch at its faintest join (the column whose strongest ink is
// weakest). A `maxWidth` below 1 splits nothing.
std::vector<GlyphBox> SplitWideRuns(const InkMap& map, const std::vector<GlyphBox>& runs, int maxWidth, int glyphWidth,
                                    const GlyphScore& score);

// Splits the widest run until there are `count` runs, each cut at the glyphs' even pitch or
// a column beside it whose join is fainter. False when the widest run is not wider than
// `minWidth` pixels (no pair of glyphs) or cannot be split.
bool SplitToCount(const InkMap& map, std::vector<GlyphBox>& runs, std::size_t count, int minWidth);

// Joins neighbours whose gap holds faint ink in every column: a thin stroke that anti-aliasing
// left below the glyph level (the top bar of a small seven-segment 7) still ties them.
std::vector<GlyphBox> JoinBridgedRuns(const InkMap& map, const std::vector<GlyphBox>& runs);

// Joins neighbours tied by a faint bar: one row (stepping a row at most) of faint ink across
// the whole gap. The edges of two glyphs that almost touch, blurred by the enlargement, fill
// every column of the gap too, but seldom along one row.
std::vector<GlyphBox> JoinBarredRuns(const InkMap& map, const std::vector<GlyphBox>& runs);

// Height of the text line the boxes stand on: from the highest top to the lowest bottom.
int LineHeight(const std::vector<GlyphBox>& boxes);

// Joins neighbours whose gap is at most `maxGap` pixels (parts of one glyph, as segments of a
// seven-segment digit). A negative `maxGap` joins nothing.
std::vector<GlyphBox> JoinCloseRuns(const std::vector<GlyphBox>& runs, int maxGap);

// Joins each run at most `maxWidth` pixels wide, too narrow to be a glyph, to its nearer
// neighbour when that is at most `maxGap` pixels away.
std::vector<GlyphBox> JoinSlivers(const std::vector<GlyphBox>& runs, int maxWidth, int maxGap);

// Joins the closest neighbours until `count` boxes remain; `joinedGaps` gets the gaps that
// were closed, `keptGaps` the ones left between the glyphs. False when fewer runs than `count`.
bool JoinToCount(std::vector<GlyphBox>& runs, std::size_t count, std::vector<int>& joinedGaps,
                 std::vector<int>& keptGaps);

} // namespace zanto::learned
