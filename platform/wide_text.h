// Text between UTF-8, the program's encoding everywhere, and the UTF-16 of Windows' wide
// system calls. Windows only.
#pragma once

#include <string>
#include <string_view>

namespace zanto::platform {

// Text that is not valid in its encoding gives an empty result.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

} // namespace zanto::platform
