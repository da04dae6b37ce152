#include "monitor/paths.h"

#include "monitor/settings.h"
#include "platform/program_dir.h"

namespace zanto::monitor {

namespace {

ProgramPaths& MutablePaths() {
    static ProgramPaths paths;
    return paths;
}

std::string JoinFile(const std::string& directory, const char* file) {
    if (!directory.empty() && directory.back() == '/') {
        return directory + file;
    }
    return directory + "/" + file;
}

} // namespace

const ProgramPaths& Paths() {
    return MutablePaths();
}

bool BuildPathsFrom(std::string_view directory, std::string* message) {
    std::string programDir(directory);
    while (programDir.size() > 1 && programDir.back() == '/') {
        programDir.pop_back();
    }
    // The directory is the default of the WAV and data-file directories: refuse it
    // here rather than start with settings that cannot hold it.
    char probe[kSettingsPathFieldSize];
    if (!StorePathField(probe, programDir, message)) {
        return false;
    }
    ProgramPaths& paths = MutablePaths();
    paths.settingsPath = JoinFile(programDir, "SetteiZT.bin");
    paths.csvPath = JoinFile(programDir, "RsltZanto.csv");
    paths.programDir = std::move(programDir);
    return true;
}

bool BuildPaths(std::string* message) {
    return BuildPathsFrom(platform::ProgramDir(), message);
}

} // namespace zanto::monitor
