// Zanto's own command-line words: --help and --version are answered before any window or
// display is needed; every other word is left to Qt (-platform, -display, ...).
#pragma once

#include <optional>
#include <string>

namespace zanto::app {

std::string UsageText();

// The exit status when the command line was only a question (already answered on standard
// output); nothing when Zanto is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

} // namespace zanto::app
