// Windows: the module file name in UTF-16, returned as UTF-8 like every file name here.
#include "platform/executable_dir.h"

#include <filesystem>
#include <string>
#include <windows.h>

namespace zanto::platform {

std::string ExecutableDir() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code ec;
            const std::u8string here = std::filesystem::current_path(ec).u8string();
            return {here.begin(), here.end()};
        }
        // A name that does not fit is cut and the full buffer size returned, so only a smaller
        // length proves it complete. Otherwise the buffer doubles, from 260 to 520 characters and
        // so on.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    // The generic form writes separators as "/". A u8string holds char8_t, so its bytes are copied
    // into the std::string one by one.
    const std::u8string directory = std::filesystem::path(name).parent_path().generic_u8string();
    return {directory.begin(), directory.end()};
}

std::string ExecutableFileName(const std::string& name) {
    return name + ".exe";
}

} // namespace zanto::platform
