// Whose a directory and a program file are, from POSIX owners and modes.
#include "platform/program_dir.h"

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

bool TrustedOwner(uid_t owner) {
    return owner == geteuid() || owner == 0;
}

// Whether `directory` and every directory above it belong to the user or root and others
// may not write them (or only as sticky directories, where nobody moves what is not theirs).
bool NobodyElseCanMove(std::filesystem::path directory) {
    for (;; directory = directory.parent_path()) {
        struct stat info {};
        if (stat(directory.c_str(), &info) != 0 || !TrustedOwner(info.st_uid)) {
            return false;
        }
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
            return false;
        }
        if (directory == directory.parent_path()) {
            return true;
        }
    }
}

} // namespace

bool IsOwnProgramDir(const std::string& directory) {
    struct stat info {};
    if (IsSystemDirectory(directory) || stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid() || (info.st_mode & S_IWUSR) == 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
        access(directory.c_str(), W_OK) != 0) {
        return false;
    }
    return NobodyElseCanMove(std::filesystem::path(directory).parent_path());
}

bool IsTrustedProgram(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    struct stat info {};
    if (ec || stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !TrustedOwner(info.st_uid) ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return false;
    }
    return NobodyElseCanMove(real.parent_path());
}

} // namespace zanto::platform
