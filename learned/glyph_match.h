// Comparing one glyph with the taught samples: the nearest sample's digit, or -1 when no
// sample is close enough or two digits are both close (an admitted unknown, never a guess).
#pragma once

#include "learned/sample_set.h"

namespace zanto::learned {

// Mean cell difference plus box differences, thousandths.
int OverallDistance(const GlyphShape& a, const GlyphShape& b);
// The worst 3 x 3 block of cells, thousandths: a stroke one has and the other lacks.
int LocalDistance(const GlyphShape& a, const GlyphShape& b);

struct GlyphMatch {
    int digit = -1;
    int score = unknownScore; // distance to the nearest sample, thousandths; lower is closer
};

GlyphMatch MatchGlyph(const SampleSet& set, const GlyphShape& shape);

// Overall distance to the nearest sample of `digit` (of any digit when negative);
// unknownScore when there is none.
int NearestDistance(const SampleSet& set, const GlyphShape& shape, int digit);

} // namespace zanto::learned
