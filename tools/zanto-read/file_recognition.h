// One run of the engine on one bitmap file, as the data-file search or (enlarged) the
// monitor would make it.
#pragma once

#include "engine/engine.h"
#include "monitor/reading.h"
#include "read_options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::tools {

struct FileRecognition {
    bool ran = false;  // the engine ran on the picture
    std::string error; // set when the file could not be read or the picture not written
    std::int32_t rc = -1;
    std::vector<std::int32_t> codes; // the engine's codes after a successful run
    monitor::Reading reading;        // the kept codes and the number, after a successful run
    engine::StageResults stages;
};

FileRecognition RecognizeFile(const std::string& path, const ReadOptions& options);

} // namespace zanto::tools
