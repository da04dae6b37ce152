// The clip viewer's keys: arrows and PageUp/PageDown move one edge of the zone, Ctrl
// chooses the right or bottom edge instead of the left or top one.
#pragma once

#include "zone/zone_rect.h"

#include <optional>

namespace zanto::zone {

enum class ZoneKey { Left, Up, Right, Down, PageUp, PageDown };

// The zone key of a Qt key code (Qt::Key), if it is one.
std::optional<ZoneKey> ZoneKeyFromQt(int qtKey);

// Applies one key-down to `zone` inside a picture of width × height pixels. A key of the
// table is always consumed, even when its condition leaves the zone as it is.
void ApplyZoneKey(ZoneRect& zone, ZoneKey key, bool ctrl, int width, int height);

} // namespace zanto::zone
