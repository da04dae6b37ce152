// File names as UTF-8, the program's text encoding everywhere.
#pragma once

#include <filesystem>
#include <string_view>

namespace zanto::platform {

// The file-system path named by UTF-8 text. Windows would take a plain string in its ANSI
// code page and lose every character outside it. Text that is not UTF-8 names no file there
// (an empty path); elsewhere the bytes are the path.
std::filesystem::path PathFromUtf8(std::string_view utf8);

} // namespace zanto::platform
