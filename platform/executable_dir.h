// The directory of the running executable, for the portable tools as well as the programs.
#pragma once

#include <string>

namespace zanto::platform {

// Without a trailing separator; the working directory when the system cannot say.
std::string ExecutableDir();

} // namespace zanto::platform
