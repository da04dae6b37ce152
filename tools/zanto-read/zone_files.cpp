// Loading errors go to standard error with the file's name, as for the engine's run.
#include "zone_files.h"

#include <iostream>

namespace zanto::tools {

int ForEachZone(const ReadOptions& options, const std::function<void(const std::string&, const ZoneRgb&)>& read) {
    int status = 0;
    for (const std::string& path : options.files) {
        std::string error;
        const auto zone = LoadZoneRgb(path, options.enlarge, error);
        if (!zone) {
            std::cerr << "zanto-read: " << path << ": " << error << '\n';
            status = 1;
            continue;
        }
        read(path, *zone);
    }
    return status;
}

} // namespace zanto::tools
