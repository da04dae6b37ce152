// The input files of a reader's run, each loaded as a zone picture.
#pragma once

#include "read_options.h"
#include "zone_rgb.h"

#include <functional>
#include <string>

namespace zanto::tools {

// Calls `read` for every file of `options` that loads as a zone picture (enlarged when asked)
// and reports the others; returns 1 when a file could not be loaded, else 0.
int ForEachZone(const ReadOptions& options, const std::function<void(const std::string&, const ZoneRgb&)>& read);

} // namespace zanto::tools
