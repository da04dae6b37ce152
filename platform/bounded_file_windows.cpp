// Windows: only a disk file is read; a console, NUL or a pipe is refused by the type of the
// open handle before a byte is read, and opening never waits on a pipe.
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <windows.h>

namespace zanto::platform {
namespace {

// Owns one Win32 handle, so that every return from ReadBoundedFile closes it; copying is deleted
// because two owners would close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

BoundedFile Refused(BoundedFileStatus status, std::string reason) {
    BoundedFile file;
    file.status = status;
    file.reason = std::move(reason);
    return file;
}

BoundedFile FromLastError(BoundedFileStatus status) {
    // Read before anything else, because a later API call may replace the thread's last error. The
    // callers' Handle is closed only after this result is built.
    const DWORD error = GetLastError();
    // A missing file or folder is reported as Missing whatever status the caller passed.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return Refused(missing ? BoundedFileStatus::Missing : status,
                   std::system_category().message(static_cast<int>(error)));
}

} // namespace

BoundedFile ReadBoundedFile(const std::string& path, std::uintmax_t maxBytes) {
    const std::filesystem::path name = PathFromUtf8(path);
    if (name.empty()) {
        return Refused(BoundedFileStatus::CannotOpen, "not a valid file name");
    }
    // CreateFileW without backup semantics fails on a directory with an access error, so
    // directories are recognised here to be reported as NotRegular rather than CannotOpen.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FromLastError(BoundedFileStatus::CannotOpen);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Refused(BoundedFileStatus::NotRegular, "not a regular file");
    }
    // Full sharing lets other programs go on writing, renaming or deleting the file while it is
    // open, so its length may still change during the read loop.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        return FromLastError(BoundedFileStatus::CannotOpen);
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return Refused(BoundedFileStatus::NotRegular, "not a regular file");
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        return FromLastError(BoundedFileStatus::ReadFailed);
    }
    // The size comes from the open handle and so belongs to the very file being read. Exactly
    // maxBytes is still accepted.
    if (size.QuadPart < 0 || static_cast<std::uintmax_t>(size.QuadPart) > maxBytes) {
        return Refused(BoundedFileStatus::TooLarge, std::to_string(size.QuadPart) + " bytes, more than the " +
                                                        std::to_string(maxBytes) + " allowed");
    }
    BoundedFile read;
    read.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        // ReadFile counts in 32 bits, so a request is capped at 1 GiB before the cast; a 3 GiB
        // file takes at least three rounds.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(read.bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.Get(), read.bytes.data() + done, want, &got, nullptr)) {
            return FromLastError(BoundedFileStatus::ReadFailed);
        }
        // Success with zero bytes means end of file; without this exit the loop would never
        // finish.
        if (got == 0) {
            return Refused(BoundedFileStatus::ReadFailed, "the file became shorter while it was read");
        }
        done += got;
    }
    // The status starts as CannotOpen, so it has to be set once the buffer is full.
    read.status = BoundedFileStatus::Ok;
    return read;
}

} // namespace zanto::platform
