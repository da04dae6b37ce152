// UTF-8 file names through std::filesystem, which converts them where the system needs it.
#include "platform/utf8_path.h"

#include <exception>
#include <string>

namespace zanto::platform {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    try {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace zanto::platform
