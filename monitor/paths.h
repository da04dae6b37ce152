// The paths every part of the monitoring program uses: the program's directory, the
// settings file, the result data file and the defaults of the two directory settings,
// formed once at start-up.
#pragma once

#include <string>
#include <string_view>

namespace zanto::monitor {

// Beside the program when its directory is the user's own (a build tree, an unpacked
// archive); in the user's XDG directories when it is installed, or where others may write.
struct ProgramPaths {
    std::string programDir;   // no trailing "/" (except the root directory itself)
    std::string settingsPath; // "SetteiZT.bin"
    std::string csvPath;      // "RsltZanto.csv"
    std::string wavDir;       // default WAV directory
    std::string dataFileDir;  // default data-file directory
};

// The paths of the running program (empty until BuildPaths).
const ProgramPaths& Paths();

// Forms the paths for the running executable, beside it or, when its directory is not the
// user's own (platform::IsOwnProgramDir), under $XDG_CONFIG_HOME/zanto and $XDG_DATA_HOME/zanto (created here). Fails,
// with a message for the user, when a default directory cannot be kept in the settings
// record: text CP932 cannot hold, or longer than 255 bytes in CP932.
bool BuildPaths(std::string* message = nullptr);

// Every file beside the program in `directory` (tests point the program at a temporary
// directory).
bool BuildPathsFrom(std::string_view directory, std::string* message = nullptr);

// The program in `directory`, its settings in `configDir`, its CSV file in `dataDir` and
// the default WAV directory `dataDir`/voice.
bool BuildPathsInHomes(std::string_view directory, std::string_view configDir, std::string_view dataDir,
                       std::string* message = nullptr);

} // namespace zanto::monitor
