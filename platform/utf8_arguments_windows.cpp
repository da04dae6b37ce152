// The command line read again as UTF-16 and converted to UTF-8.
#include "platform/utf8_arguments.h"
#include "platform/wide_text.h"

#include <windows.h> // with shellapi.h: CommandLineToArgvW

namespace zanto::platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace zanto::platform
