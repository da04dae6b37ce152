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

} // namespace

std::string ProgramDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::filesystem::current_path(ec).string();
    }
    return exe.parent_path().string();
}

bool IsWritableProgramDir(const std::string& directory) {
    if (IsSystemDirectory(directory) || access(directory.c_str(), W_OK) != 0) {
        return false;
    }
    // access() grants root every directory on a writable file system; the permission
    // bits still say whether the directory is meant to be written.
    struct stat info {};
    return stat(directory.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

} // namespace zanto::platform
