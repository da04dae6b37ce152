// Linux names the running executable in /proc.
#include "platform/executable_dir.h"

#include <filesystem>

namespace zanto::platform {

std::string ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When /proc cannot be read, the working directory stands in; if that fails too, the result is
    // an empty string.
    if (ec) {
        return std::filesystem::current_path(ec).string();
    }
    return exe.parent_path().string();
}

std::string ExecutableFileName(const std::string& name) {
    return name;
}

} // namespace zanto::platform
