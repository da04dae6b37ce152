/*
 * Opens files meant for their owner alone and works on them through the descriptor that the open
 * returns. Reads and writes name their own offset, so they neither use nor move the file position.
 */
#include "platform/private_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::platform {

int OpenPrivateFile(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return -1;
    }
    // Files made by earlier versions were open to everyone; the user's own write
    // protection stays as it is.
    struct stat st {};
    // Only the caller's own regular file is tightened, and only when group or others hold some
    // bit: 0644 becomes 0600, 0444 becomes 0400.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO))) {
        fchmod(fd, st.st_mode & S_IRWXU);
    }
    return fd;
}

bool TryLockPrivateFile(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool ReadPrivateFileAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
    // A short read, as at the end of the file, counts as failure.
    return pread(fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

bool WritePrivateFileAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    return pwrite(fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

void MakePrivateDirectory(const std::string& path) {
    mkdir(path.c_str(), S_IRWXU);
}

} // namespace zanto::platform
