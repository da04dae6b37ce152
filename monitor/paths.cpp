/*
 * Forms one set of paths and keeps it in a function-local static that Paths hands out by
 * reference. BuildPaths picks between the two layouts, beside the program or in the user's
 * folders; both builders end in Publish, which replaces the shared set only after its directories
 * have passed the settings check. Folders are created last, once the paths have been accepted.
 */
#include "monitor/paths.h"

#include "monitor/settings.h"
#include "platform/app_config.h"
#include "platform/program_dir.h"

#include <filesystem>

namespace zanto::monitor {

namespace {

ProgramPaths& MutablePaths() {
    static ProgramPaths paths;
    return paths;
}

std::string WithoutTrailingSlash(std::string_view directory) {
    std::string trimmed(directory);
    // The size test keeps the root directory: "/opt/zanto//" becomes "/opt/zanto", while "/" stays
    // as it is.
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    return trimmed;
}

std::string JoinFile(const std::string& directory, const char* file) {
    // After trimming, only the root still ends in a slash; "/" and "a.bin" then give "/a.bin", not
    // "//a.bin".
    if (!directory.empty() && directory.back() == '/') {
        return directory + file;
    }
    return directory + "/" + file;
}

// The default directories become settings fields: refuse them here rather than start
// with settings that cannot hold them.
bool FitsSettings(const ProgramPaths& paths, std::string* message) {
    // Scratch space only: the conversion is run for its verdict and message, and the bytes are
    // dropped.
    char probe[kSettingsPathFieldSize];
    return StorePathField(probe, paths.wavDir, message) && StorePathField(probe, paths.dataFileDir, message);
}

bool Publish(ProgramPaths paths, std::string* message) {
    // Checked before the assignment, so a refused set leaves the earlier paths in force.
    if (!FitsSettings(paths, message)) {
        return false;
    }
    MutablePaths() = std::move(paths);
    return true;
}

} // namespace

const ProgramPaths& Paths() {
    return MutablePaths();
}

bool BuildPathsFrom(std::string_view directory, std::string* message) {
    ProgramPaths paths;
    paths.programDir = WithoutTrailingSlash(directory);
    paths.settingsPath = JoinFile(paths.programDir, "SetteiZT.bin");
    paths.csvPath = JoinFile(paths.programDir, "RsltZanto.csv");
    paths.wavDir = paths.programDir;
    paths.dataFileDir = paths.programDir;
    return Publish(std::move(paths), message);
}

bool BuildPathsInHomes(std::string_view directory, std::string_view configDir, std::string_view dataDir,
                       std::string* message) {
    ProgramPaths paths;
    paths.programDir = WithoutTrailingSlash(directory);
    const std::string config = WithoutTrailingSlash(configDir);
    const std::string data = WithoutTrailingSlash(dataDir);
    paths.settingsPath = JoinFile(config, "SetteiZT.bin");
    paths.csvPath = JoinFile(data, "RsltZanto.csv");
    paths.wavDir = JoinFile(data, "voice");
    paths.dataFileDir = data;
    return Publish(std::move(paths), message);
}

bool BuildPaths(std::string* message) {
    const std::string directory = platform::ProgramDir();
    if (platform::IsOwnProgramDir(directory)) {
        return BuildPathsFrom(directory, message);
    }
    const std::string config = platform::UserConfigDir().toStdString();
    const std::string data = platform::UserDataDir().toStdString();
    if (!BuildPathsInHomes(directory, config, data, message)) {
        return false;
    }
    // A directory that cannot be made shows later as a settings or CSV write that
    // fails, which the program already takes in its stride.
    std::error_code ignored;
    // The configuration folder holds the screen-sharing token: the user's alone.
    if (std::filesystem::create_directories(config, ignored)) {
        std::filesystem::permissions(config, std::filesystem::perms::owner_all, ignored);
    }
    // In this layout the WAV directory lies inside the data directory, so this one call also makes
    // the folder the CSV file goes to.
    std::filesystem::create_directories(Paths().wavDir, ignored);
    return true;
}

} // namespace zanto::monitor
