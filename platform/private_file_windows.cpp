/*
 * Gives Win32 files the descriptor interface of POSIX: the open makes a handle, checks it and
 * wraps it in a C runtime descriptor. The lock and the offset calls then fetch the handle back
 * from that descriptor. A failed open returns -1 and leaves the reason in errno.
 */
#include "platform/private_file.h"
#include "platform/utf8_path.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace zanto::platform {

namespace {

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Has to run before any cleanup such as CloseHandle, which may replace the last error. Codes
// without a case of their own become EIO.
void SetErrnoFromLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = EACCES;
        break;
    case ERROR_WRITE_PROTECT:
        errno = EROFS;
        break;
    default:
        errno = EIO;
        break;
    }
}

// Splits a 64-bit offset into the two halves Win32 takes: 0x100000005 gives Offset 5 and
// OffsetHigh 1.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

} // namespace

// The files live in the user's own program directory or profile, whose permissions new files
// inherit; other processes may read them and remove them, as on Linux.
int OpenPrivateFile(const std::string& path, int flags) {
    const std::wstring name = PathFromUtf8(path).native();
    // O_RDONLY is zero and cannot be tested as a bit, so the masked mode is compared as a whole
    // and reading is what remains.
    const int accessMode = flags & (O_RDONLY | O_WRONLY | O_RDWR);
    const DWORD access = accessMode == O_RDWR     ? GENERIC_READ | GENERIC_WRITE
                         : accessMode == O_WRONLY ? GENERIC_WRITE
                                                  : GENERIC_READ;
    const DWORD disposition = (flags & O_CREAT) ? OPEN_ALWAYS : OPEN_EXISTING;
    // A reparse point (a link) is opened itself, never followed, and then refused.
    HANDLE file = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return -1;
    }
    // The attributes are read from the open handle, not from the path, so they describe the very
    // file that will be used.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(file);
        errno = ELOOP;
        return -1;
    }
    // Emptied only once opened, so an existing file keeps its permissions.
    if ((flags & O_TRUNC) && !SetEndOfFile(file)) {
        SetErrnoFromLastError();
        CloseHandle(file);
        return -1;
    }
    // On success the descriptor owns the handle, and closing the descriptor closes both. On
    // failure the handle is still ours to close.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), accessMode == O_RDONLY ? _O_RDONLY : 0);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
    }
    return fd;
}

bool TryLockPrivateFile(int fd) {
    // The range starts at offset 0 and has the greatest length possible, so it also covers
    // whatever the file grows by later.
    OVERLAPPED whole{};
    return LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
}

bool ReadPrivateFileAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at = At(offset);
    DWORD read = 0;
    // The API counts in 32 bits, so a larger size is refused before the cast could cut it. Asking
    // for 8 bytes where 5 are left gives false.
    return size <= MAXDWORD && ReadFile(HandleOf(fd), data, static_cast<DWORD>(size), &read, &at) && read == size;
}

bool WritePrivateFileAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at = At(offset);
    DWORD written = 0;
    return size <= MAXDWORD && WriteFile(HandleOf(fd), data, static_cast<DWORD>(size), &written, &at) &&
           written == size;
}

void MakePrivateDirectory(const std::string& path) {
    CreateDirectoryW(PathFromUtf8(path).native().c_str(), nullptr);
}

} // namespace zanto::platform
