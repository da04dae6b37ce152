// POSIX: the name is checked before it is opened, so a device is never opened, and again on
// the open descriptor, so a FIFO swapped in between is still refused; opening without
// blocking keeps a FIFO without a writer from holding the caller.
#include "platform/bounded_file.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zanto::platform {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

BoundedFile Refused(BoundedFileStatus status, std::string reason) {
    BoundedFile file;
    file.status = status;
    file.reason = std::move(reason);
    return file;
}

BoundedFile FromErrno(BoundedFileStatus status) {
    const int error = errno;
    return Refused(error == ENOENT ? BoundedFileStatus::Missing : status, std::generic_category().message(error));
}

// Nothing when `st` describes a file that may be read.
std::optional<BoundedFile> Unfit(const struct stat& st, std::uintmax_t maxBytes) {
    if (!S_ISREG(st.st_mode)) {
        return Refused(BoundedFileStatus::NotRegular, "not a regular file");
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return Refused(BoundedFileStatus::TooLarge,
                       std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    }
    return std::nullopt;
}

} // namespace

BoundedFile ReadBoundedFile(const std::string& path, std::uintmax_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return FromErrno(BoundedFileStatus::CannotOpen);
    }
    if (std::optional<BoundedFile> unfit = Unfit(st, maxBytes)) {
        return std::move(*unfit);
    }
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        return FromErrno(BoundedFileStatus::CannotOpen);
    }
    if (::fstat(fd.Get(), &st) != 0) {
        return FromErrno(BoundedFileStatus::ReadFailed);
    }
    if (std::optional<BoundedFile> unfit = Unfit(st, maxBytes)) {
        return std::move(*unfit);
    }
    BoundedFile file;
    file.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < file.bytes.size()) {
        const ssize_t got = ::read(fd.Get(), file.bytes.data() + done, file.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FromErrno(BoundedFileStatus::ReadFailed);
        }
        if (got == 0) {
            return Refused(BoundedFileStatus::ReadFailed, "the file became shorter while it was read");
        }
        done += static_cast<std::size_t>(got);
    }
    file.status = BoundedFileStatus::Ok;
    return file;
}

} // namespace zanto::platform
