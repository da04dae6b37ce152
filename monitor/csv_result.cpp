#include "monitor/csv_result.h"

#include "platform/private_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zanto::monitor {

bool RewriteCsvFile(const std::string& path, std::string_view text) {
    const int fd = platform::OpenPrivateFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) {
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            close(fd);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return close(fd) == 0;
}

bool RemoveCsvFile(const std::string& path, std::string* message) {
    // Removing a name needs no write permission on the file itself, so a
    // write-protected file goes like any other; only what unlink refuses is an error.
    if (unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    if (message) {
        *message = "結果データファイルを削除できません。\n" + path + "\n" + std::strerror(errno);
    }
    return false;
}

} // namespace zanto::monitor
