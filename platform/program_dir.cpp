#include "platform/program_dir.h"

#include "platform/executable_dir.h"

#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::platform {

namespace {

bool IsSystemDirectory(const std::string& directory) {
    for (std::string_view system : {"/usr", "/bin", "/sbin"}) {
        if (directory == system || (directory.starts_with(system) && directory[system.size()] == '/')) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string ProgramDir() {
    return ExecutableDir();
}

bool IsOwnProgramDir(const std::string& directory) {
    const uid_t user = geteuid();
    struct stat info {};
    if (IsSystemDirectory(directory) || stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != user || (info.st_mode & S_IWUSR) == 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
        access(directory.c_str(), W_OK) != 0) {
        return false;
    }
    for (std::filesystem::path above = std::filesystem::path(directory).parent_path();; above = above.parent_path()) {
        if (stat(above.c_str(), &info) != 0) {
            return false;
        }
        const bool trustedOwner = info.st_uid == user || info.st_uid == 0;
        const bool othersMayMove = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
        if (!trustedOwner || othersMayMove) {
            return false;
        }
        if (above == above.parent_path()) {
            return true;
        }
    }
}

} // namespace zanto::platform
