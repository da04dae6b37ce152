// The directory of the running executable, for the portable tools as well as the programs.
#pragma once

#include <string>

namespace zanto::platform {

// Without a trailing separator; the working directory when the system cannot say.
std::string ExecutableDir();

// The file name of this system's executable called `name` ("ZantoCall.exe" on Windows).
std::string ExecutableFileName(const std::string& name);

} // namespace zanto::platform
