// Where the built-in reader's weights are looked for.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* builtinWeightsName = "zanto-reader.weights";

// Beside the program first, then in the install's data directory.
std::vector<std::string> BuiltinModelCandidates(const std::string& programDir);
