// The three paths every part of the monitoring program uses: the program's directory,
// the settings file and the result data file, formed once at start-up.
#pragma once

#include <string>
#include <string_view>

namespace zanto::monitor {

struct ProgramPaths {
    std::string programDir;   // no trailing "/" (except the root directory itself)
    std::string settingsPath; // programDir + "/SetteiZT.bin"
    std::string csvPath;      // programDir + "/RsltZanto.csv"
};

// The paths of the running program (empty until BuildPaths).
const ProgramPaths& Paths();

// Forms the paths from the directory of the running executable. Fails, with a message
// for the user, when that directory cannot be kept in the settings record (the default
// of its directory fields): text CP932 cannot hold, or longer than 255 bytes in CP932.
bool BuildPaths(std::string* message = nullptr);

// The same from a given directory (tests point the program at a temporary directory).
bool BuildPathsFrom(std::string_view directory, std::string* message = nullptr);

} // namespace zanto::monitor
