// Files that only their user may read or write: the settings file, the result file and
// the configuration file with its screen-sharing token.
#pragma once

#include <string>

namespace zanto::platform {

// open(2) of `path` with `flags`: a file it creates is user-only (0600), a symbolic link
// in the last place of the path is never followed, and a file of the user's that group or
// others may use is made user-only. The descriptor, or -1 with errno set.
int OpenPrivateFile(const std::string& path, int flags);

} // namespace zanto::platform
