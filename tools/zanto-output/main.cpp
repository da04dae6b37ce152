// zanto-output: prints the current text of the shared result block "Zanto_shared_memory"
// (the newest result lines, newest first), or says that the block does not exist.
#include "monitor/output_area.h"
#include "platform/info_flags.h"
#include "platform/shared_memory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string UsageText() {
    return std::string("usage: zanto-output [--name BLOCK]\n"
                       "Prints the text of the shared block \"") +
           zanto::monitor::kOutputAreaName +
           "\" that Zanto writes its results to.\n"
           "  --help, -h   print this text and exit\n"
           "  --version    print the version and exit\n"
           "Exit status: 0 printed, 1 the block does not exist or cannot be read, 2 bad usage.\n";
}

// The block comes from another process: show only plain text, never raw control bytes.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n' || c == '\t';
        out += plain ? static_cast<char>(c) : '?';
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = zanto::platform::AnswerInfoFlags(argc, argv, "zanto-output", UsageText())) {
        return *answered;
    }
    std::string name = zanto::monitor::kOutputAreaName;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc) {
            name = argv[++i];
        } else {
            std::fputs(UsageText().c_str(), stderr);
            return 2;
        }
    }
    std::string error;
    auto block = zanto::platform::SharedMemory::Open(name, zanto::monitor::kOutputAreaSize, &error);
    if (!block) {
        std::fprintf(stderr, "zanto-output: the shared block \"%s\" does not exist or cannot be opened (%s).\n",
                     name.c_str(), error.c_str());
        return 1;
    }
    const std::string text = Printable(zanto::monitor::OutputAreaText(block->data(), zanto::monitor::kOutputAreaSize));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
