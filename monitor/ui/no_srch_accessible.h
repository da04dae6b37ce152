// The main view as a screen reader meets it: its name is the state and, while monitoring,
// the last number passed on; its description is every text the view shows, read at the
// moment it is asked for, so the ages it tells are current.
#pragma once

#include "monitor/ui/no_srch_scene.h"

#include <QString>
#include <optional>

namespace zanto::monitor::ui {

class CNoSrch;

// The name: the caption's state, followed by the last number passed on while monitoring.
QString ViewAccessibleName(const NoSrchState& state, std::optional<int> lastPassed);

// The description: the scene's texts in reading order (top to bottom, left to right), one a line.
QString ViewAccessibleDescription(const NoSrchScene& scene);

// Lets screen readers ask the main view for its name and description as they are now.
void ExposeViewState();

// Tells screen readers what changed: the name when it differs from `announcedName` (which
// is then updated), the description with it and whenever `stateChanged`.
void AnnounceViewState(CNoSrch* view, QString& announcedName, bool stateChanged);

} // namespace zanto::monitor::ui
