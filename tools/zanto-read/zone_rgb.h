// A bitmap file as the RGB rows the monitor hands a reader, enlarged as a zone when asked.
#pragma once

#include "monitor/zone_picture.h"

#include <optional>
#include <string>

namespace zanto::tools {

struct ZoneRgb {
    monitor::RgbRows rows;
    int width = 0;
    int height = 0;
};

std::optional<ZoneRgb> LoadZoneRgb(const std::string& path, bool enlarge, std::string& error);

} // namespace zanto::tools
