#include "monitor/settings_file.h"

#include "monitor/settings_repair.h"
#include "platform/private_file.h"
#include "platform/utf8_path.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zanto::monitor {

namespace {

constexpr int kLockWaitMs = 200;
constexpr int kLockRetryMs = 10;

bool LockWithin(int fd, int waitMs) {
    for (int waited = 0;; waited += kLockRetryMs) {
        if (platform::TryLockPrivateFile(fd)) {
            return true;
        }
        if (waited >= waitMs) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMs));
    }
}

// Files whose record the start could not read: the defaults in memory must not replace it.
std::set<std::string>& UnreadFiles() {
    static std::set<std::string> paths;
    return paths;
}

// A file that holds a whole record: defaults must never replace it, whatever kept us
// from reading it.
bool HoldsWholeRecord(const std::string& path) {
    const std::filesystem::path file = platform::PathFromUtf8(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) >= sizeof(SetteiData) &&
           !ec;
}

// An open settings file held under an exclusive lock; closing releases both.
class LockedFile {
public:
    // Read-write, creating an empty file when there is none. `allowReadOnly` falls back
    // to a read-only open of an existing file the user has write-protected, so its
    // settings are still used.
    LockedFile(const std::string& path, bool allowReadOnly) {
        if (path.empty()) {
            return;
        }
        fd_ = platform::OpenPrivateFile(path, O_RDWR | O_CREAT);
        if (fd_ < 0 && allowReadOnly && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            fd_ = platform::OpenPrivateFile(path, O_RDONLY);
        }
        // Another holder may be in the middle of its own short read or write: wait for it
        // a little, then count the file as in use.
        if (fd_ >= 0 && !LockWithin(fd_, kLockWaitMs)) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~LockedFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace

bool ReadSettings(SetteiData& record, const std::string& path) {
    LockedFile file(path, true);
    if (file.fd() < 0) {
        return false;
    }
    struct stat st {};
    if (fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(sizeof record)) {
        return false;
    }
    // Read into a scratch copy so that a file cut short under us never leaves a half
    // updated record.
    SetteiData scratch;
    if (!platform::ReadPrivateFileAt(file.fd(), &scratch, sizeof scratch, 0)) {
        return false;
    }
    std::memcpy(&record, &scratch, sizeof record);
    return true;
}

bool WriteSettings(const SetteiData& record, const std::string& path) {
    if (UnreadFiles().contains(path)) {
        return false;
    }
    LockedFile file(path, false);
    if (file.fd() < 0) {
        return false;
    }
    return platform::WritePrivateFileAt(file.fd(), &record, sizeof record, 0);
}

SettingsStart LoadOrCreateSettings(SetteiData& record, const std::string& path) {
    if (ReadSettings(record, path)) {
        RepairSettings(record);
        return SettingsStart::Read;
    }
    std::memset(&record, 0, sizeof record);
    SetDefaultSettings(record);
    if (HoldsWholeRecord(path)) {
        UnreadFiles().insert(path);
        return SettingsStart::Unreadable;
    }
    WriteSettings(record, path);
    return SettingsStart::Defaults;
}

std::string UnreadableSettingsMessage(const std::string& path) {
    return "設定ファイルを読み込めません。\n" + path +
           "\nこのファイルの設定は使わず、初期設定で動作します。このファイルは書き換えません。";
}

} // namespace zanto::monitor
