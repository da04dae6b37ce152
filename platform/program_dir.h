// Where the running executable lives: the home of the settings file, the CSV file and
// the companion program.
#pragma once

#include <string>

namespace zanto::platform {

// Directory of the running executable, without a trailing "/".
std::string ProgramDir();

} // namespace zanto::platform
