// The two questions every Zanto program answers on its command line without opening a
// window or touching its files: --help (and -h) and --version.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanto::platform {

// "<program> <version>", the line --version prints.
std::string VersionLine(std::string_view program);

// When the words after the program name hold --help, -h or --version, prints `usage` or the
// version line to standard output and gives the exit status 0; otherwise nothing. The first
// such word wins.
std::optional<int> AnswerInfoFlags(int argc, const char* const* argv, std::string_view program, std::string_view usage);

} // namespace zanto::platform
