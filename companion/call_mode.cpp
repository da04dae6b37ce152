/*
 * Turns the program's arguments into the mode it runs in: they are joined into one line, that line
 * is split again at blanks, and the words found decide the mode.
 */
#include "companion/call_mode.h"

namespace zanto::companion {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < commandLine.size() && words.size() < kMaxCommandWords) {
        while (i < commandLine.size() && IsBlank(commandLine[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < commandLine.size() && !IsBlank(commandLine[i])) {
            ++i;
        }
        // Trailing blanks leave i equal to start; without this test they would add an empty word,
        // on which front() in ParseCallMode is undefined.
        if (i > start) {
            words.emplace_back(commandLine.substr(start, std::min(i - start, kMaxCommandWordLength)));
        }
    }
    return words;
}

std::string CommandLineFromArgs(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

CallMode ParseCallMode(std::string_view commandLine) {
    const std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) {
        return CallMode::Standalone;
    }
    // "ZantoCall 0" gives Hidden, a lone "0" gives Visible.
    if (words.size() >= 2 && words[1].front() == '0') {
        return CallMode::Hidden;
    }
    return CallMode::Visible;
}

} // namespace zanto::companion
