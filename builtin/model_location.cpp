// The data directory is the one the build installs into (configured by CMake), also found
// from the program's own directory.
#include "builtin/model_location.h"

#include "builtin_data_dir.h"

std::vector<std::string> BuiltinModelCandidates(const std::string& programDir) {
    std::vector<std::string> candidates;
    if (!programDir.empty()) {
        candidates.push_back(programDir + "/" + builtinWeightsName);
        // An install moved as a whole to another prefix keeps its data beside bin/.
        candidates.push_back(programDir + "/../" + builtinRelativeDataDir + "/" + builtinWeightsName);
    }
    const std::string dataDir = builtinDataDir;
    if (!dataDir.empty()) {
        candidates.push_back(dataDir + "/" + builtinWeightsName);
    }
    return candidates;
}
