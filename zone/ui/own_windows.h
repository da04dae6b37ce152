// Zanto's own windows as a zone sees them: the main window and every window it owns
// (viewers, the debug window, dialogs), where they are on the screen now.
#pragma once

#include "zone/zone_rect.h"

#include <vector>

class QWidget;

namespace zanto::zone::ui {

// Whether `zone` (screen pixels, inclusive) covers part of a shown, not iconised window of
// `mainWindow`'s family, other than those in `leftOut` (windows that will be gone or
// iconised by the time the zone is read). An inverted zone covers nothing.
bool ZoneCoversOwnWindow(const ZoneRect& zone, const QWidget& mainWindow, const std::vector<const QWidget*>& leftOut);

} // namespace zanto::zone::ui
