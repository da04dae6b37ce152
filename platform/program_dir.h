// Where the running executable lives: the home of the companion program and, when the
// directory is the user's own, of the settings file and the CSV file.
#pragma once

#include <string>

namespace zanto::platform {

// Directory of the running executable, without a trailing separator ("/" on Windows too).
std::string ProgramDir();

// Whether files may be kept next to a program in `directory` (an absolute path): it belongs
// to the user, who alone may write it (a directory without a write bit counts as read-only
// for root as well), it is not a system directory (/usr, /bin, /sbin; on Windows the
// system's and the installed programs' folders), which even root leaves alone, and nobody
// else can move it away: every directory above it belongs to the user or root, and one that
// others may write is sticky (on Windows: nobody else may delete or rename what is in it).
bool IsOwnProgramDir(const std::string& directory);

// Whether a program file may be started: a regular file (links resolved) of the user's or
// root's (on Windows also the system's, the administrators' or the installer's) that group
// and others may not write, in a directory nobody else can write to or move away, as above.
bool IsTrustedProgram(const std::string& file);

} // namespace zanto::platform
