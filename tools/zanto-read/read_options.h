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
    bool version = false;
    std::string teachSet;   // --teach: the sample set that FILE's glyphs are added to
    std::string truth;      // --truth: the number FILE shows
    std::string learnedSet; // --learned: read with this sample set instead of the engine
    bool builtin = false;   // --builtin: read with the built-in reader
    std::string weights;    // --weights: the built-in reader's weights instead of the installed ones
    bool cells = false;     // --cells: print the built-in reader's candidate glyphs and their cells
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
