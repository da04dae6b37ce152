// The command line as UTF-8, the program's text encoding everywhere.
#pragma once

#include <string>
#include <vector>

namespace zanto::platform {

// The arguments after the program name. Windows hands main() its arguments in the ANSI code
// page, which loses the characters outside it, so there they are read again as UTF-16 and
// converted; elsewhere they are main()'s own.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace zanto::platform
