// A record read from the settings file with every field that no command can store put back
// to its default, so a damaged or foreign file never reaches a sum, a wait or a path (and
// the next write stores the defaults, not the damage).
#pragma once

#include "monitor/settings.h"

namespace zanto::monitor {

// The zone: corners within ±kSettingsCoordinateLimit, right > left and bottom > top (a
// Wayland zone is in the pixels of a monitor not known yet, so no screen bounds it). The
// main window: a position within the same limit and a size from 0 (none stored) to it.
inline constexpr int kSettingsCoordinateLimit = 32767;

// Replaces out-of-range fields by their defaults: the zone as a whole, each window field,
// `monitorInterval` above the dialog's largest entry or below 1 (values under 200 are the
// start's to raise), `sampleCount` outside 2..10, `sampleInterval` outside 100..1000,
// `digitCount` outside 2..4, `outputKind` outside 0..2, and a text field that is not
// zero-terminated inside its bytes or not CP932. True when something was replaced.
bool RepairSettings(SetteiData& record);

} // namespace zanto::monitor
