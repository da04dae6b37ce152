// Files that only their user may read or write: the settings file, the result file and
// the configuration file with its screen-sharing token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zanto::platform {

// open(2) of the UTF-8 `path` with `flags` (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT and
// O_TRUNC): a file it creates is user-only, a symbolic link in the last place of the path is
// never followed, and a file of the user's that group or others may use is made user-only.
// The descriptor, or -1 with errno set (EACCES, EROFS or EPERM when access is refused).
int OpenPrivateFile(const std::string& path, int flags);

// Takes the exclusive lock of an open file without waiting; closing the descriptor releases it.
bool TryLockPrivateFile(int fd);

// Reads or writes exactly `size` bytes at `offset`; false when fewer moved.
bool ReadPrivateFileAt(int fd, void* data, std::size_t size, std::uint64_t offset);
bool WritePrivateFileAt(int fd, const void* data, std::size_t size, std::uint64_t offset);

// Creates the directory `path` (its parent must exist) so that only the user can enter it.
// An existing directory is left as it is.
void MakePrivateDirectory(const std::string& path);

} // namespace zanto::platform
