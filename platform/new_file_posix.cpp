/*
 * Creates the file exclusively, writes until every byte is taken, then closes it. Each failure
 * after the creation removes the file again.
 */
#include "platform/new_file.h"
#include "platform/utf8_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::platform {

std::string WriteNewFile(const std::string& utf8Path, std::span<const std::uint8_t> bytes) {
    const std::string path = PathFromUtf8(utf8Path).native();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return std::strerror(errno);
    }
    std::span<const std::uint8_t> left = bytes;
    while (!left.empty()) {
        const ssize_t written = write(fd, left.data(), left.size());
        // Interrupted before any byte was written: the same piece is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // The reason is read first, because close() and unlink() may change errno.
            const std::string why = written < 0 ? std::strerror(errno) : "nothing written";
            close(fd);
            unlink(path.c_str());
            return why;
        }
        // A write may take less than asked: 4 of 10 bytes leaves 6 for the next round.
        left = left.subspan(static_cast<std::size_t>(written));
    }
    // Some file systems report a failed write only here.
    if (close(fd) != 0) {
        const std::string why = std::strerror(errno);
        unlink(path.c_str());
        return why;
    }
    return {};
}

} // namespace zanto::platform
