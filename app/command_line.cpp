/*
 * Builds the usage text and passes it with the argument list and the program name to the
 * platform's handler for information flags, whose optional exit status goes back to the caller
 * unchanged.
 */
#include "command_line.h"

#include "platform/info_flags.h"

namespace zanto::app {

std::string UsageText() {
    // Adjacent literals join without a separator, so a line break exists only where a piece ends
    // in one.
    return "usage: Zanto [--help] [--version] [Qt options such as -platform NAME or -display DISPLAY]\n"
           "Reads the number another program shows in a zone of the screen and speaks it (through\n"
           "ZantoCall), writes it to the CSV file RsltZanto.csv or into the shared memory block\n"
           "Zanto_shared_memory. Mark the zone with ファイル -> ゾーン始点指定 and start with\n"
           "モニタ -> モニタ開始; one Zanto runs per user.\n"
           "  --help, -h   print this text and exit\n"
           "  --version    print the version and exit\n";
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
    return platform::AnswerInfoFlags(argc, argv, "Zanto", UsageText());
}

} // namespace zanto::app
