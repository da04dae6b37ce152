// main()'s arguments are UTF-8 already.
#include "platform/utf8_arguments.h"

namespace zanto::platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace zanto::platform
