// The sideways walk of the first pass: follows a background interval of the peak column
// from column to column until ink closes it or the walk leaves the character.
#pragma once

#include "engine/band_maps.h"

#include <cstdint>

namespace zanto::engine {

// Walks from column peak + step to `limit` (inclusive), starting with rows [s, e]. Returns 1
// when the walk passes `limit` without closing, 0 when ink closes the interval. With a
// label other than kLabelNone the background rows the walk covers are labelled.
int32_t WalkInterval(BandMaps& maps, int32_t peak, int32_t s, int32_t e, int32_t step, int32_t limit, int32_t label);

} // namespace zanto::engine
