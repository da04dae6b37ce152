#include "platform/private_file.h"

#include <fcntl.h>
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
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO))) {
        fchmod(fd, st.st_mode & S_IRWXU);
    }
    return fd;
}

} // namespace zanto::platform
