// How ZantoCall runs, decided once from its command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zanto::companion {

enum class CallMode {
    Standalone = 0, // started by hand with no words: show the channel, never poll
    Visible = 1,    // poll and show the status window
    Hidden = 2      // poll with the window never shown
};

inline constexpr std::size_t kMaxCommandWords = 5;
inline constexpr std::size_t kMaxCommandWordLength = 259;

// The words of a command line, separated by runs of blanks: at most kMaxCommandWords,
// each cut to kMaxCommandWordLength bytes.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The command line as the words after the program path (Zanto passes "ZantoCall <flag>").
std::string CommandLineFromArgs(int argc, const char* const* argv);

// No words: Standalone. Otherwise Hidden when the second word begins with '0', else Visible.
CallMode ParseCallMode(std::string_view commandLine);

} // namespace zanto::companion
