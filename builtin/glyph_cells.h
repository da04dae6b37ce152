// The picture of one glyph that the network reads: the ink inside the glyph's columns, scaled
// so the text line's height fills the rows, so size and place in the line (a dash, a dot, a
// narrow one) stay visible.
#pragma once

#include "builtin/digit_net.h"
#include "learned/glyph_cut.h"
#include "learned/ink_map.h"

namespace zanto::builtin {

struct TextLine {
    int top = 0;
    int bottom = 0; // exclusive
};

// Mean ink of each cell's source rectangle; the glyph sits centred at the line's scale, or is
// squeezed to the cells' width when it is wider.
GlyphCells MakeGlyphCells(const learned::InkMap& map, const learned::GlyphBox& box, TextLine line);

} // namespace zanto::builtin
