// The command line of zanto-read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zanto::tools {

struct ReadOptions {
    int digitCount = 3;
    bool enlarge = false;
    bool json = false;
    std::string outPath; // empty: no picture is written
    int outputMode = 0;
    bool frames = false;
    bool help = false;
    std::vector<std::string> files;
};

struct ParsedOptions {
    std::optional<ReadOptions> options;
    std::string error; // why the arguments were refused
};

// Parses the arguments after the program name.
ParsedOptions ParseReadOptions(const std::vector<std::string>& args);

std::string UsageText();

} // namespace zanto::tools
