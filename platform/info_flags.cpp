/*
 * Looks through the command line for an information flag and answers it on standard output,
 * leaving the caller to exit with the returned status.
 */
#include "platform/info_flags.h"

#include "program_version.h"

#include <cstdio>

namespace zanto::platform {

std::string VersionLine(std::string_view program) {
    return std::string(program) + ' ' + kProgramVersionText + '\n';
}

std::optional<int> AnswerInfoFlags(int argc, const char* const* argv, std::string_view program,
                                   std::string_view usage) {
    // Starts at 1 because argv[0] is the program itself. For `prog x --version -h` the word x is
    // passed over, the version is printed and -h is not looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        std::string text;
        if (word == "--help" || word == "-h") {
            text = usage;
        } else if (word == "--version") {
            text = VersionLine(program);
        } else {
            continue;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace zanto::platform
