// Where the running executable lives: the home of the companion program and, when the
// user may write there, of the settings file and the CSV file.
#pragma once

#include <string>

namespace zanto::platform {

// Directory of the running executable, without a trailing "/".
std::string ProgramDir();

// Whether files may be kept next to a program in `directory`: the user can write there
// and it is not a system directory (/usr, /bin, /sbin), which even root leaves alone. A
// directory without any write permission bit counts as read-only for root as well.
bool IsWritableProgramDir(const std::string& directory);

} // namespace zanto::platform
