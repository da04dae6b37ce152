#include "platform/shared_memory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::platform {

namespace {

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void* MapShared(int fd, std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// Device and inode of an object; an object that was unlinked and one made anew under the
// same name differ in them.
struct ObjectId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const ObjectId&) const = default;
};

std::optional<ObjectId> IdOf(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        return std::nullopt;
    }
    return ObjectId{st.st_dev, st.st_ino};
}

// What the name resolves to now; empty when no object has it.
std::optional<ObjectId> NamedObject(const std::string& objectName) {
    const int fd = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::optional<ObjectId> id = IdOf(fd);
    close(fd);
    return id;
}

std::string OtherUsersBlock(const std::string& objectName) {
    return objectName + ": the block belongs to another user";
}

bool OwnedByUs(const struct stat& st) {
    return st.st_uid == geteuid();
}

// A previous owner may unlink the name between our open and our lock: the object we
// locked is then one nobody else can find. Tried again a few times before giving up.
constexpr int kCreateAttempts = 5;

} // namespace

std::string SharedMemoryObjectName(const std::string& name) {
    return "/" + name;
}

std::string SharedMemoryFilePath(const std::string& name) {
    return "/dev/shm/" + name;
}

bool SharedMemoryOfAnotherUser(const std::string& name) {
    const int fd = shm_open(SharedMemoryObjectName(name).c_str(), O_RDONLY, 0);
    if (fd < 0) {
        // Our own blocks are 0600: only another user's can be closed to us.
        return errno == EACCES;
    }
    struct stat st {};
    const bool others = fstat(fd, &st) == 0 && !OwnedByUs(st);
    close(fd);
    return others;
}

struct SharedMemory::Handles {
    int ownerFd = -1; // the creator's locked descriptor, -1 for a view opened with Open
    ObjectId id;
};

SharedMemory::SharedMemory(std::string name, void* data, std::size_t size, std::unique_ptr<Handles> handles)
    : name_(std::move(name)), data_(data), size_(size), handles_(std::move(handles)) {}

bool SharedMemory::StillNamed() const {
    const std::optional<ObjectId> named = NamedObject(SharedMemoryObjectName(name_));
    return named && *named == handles_->id;
}

SharedMemory::~SharedMemory() {
    munmap(data_, size_);
    if (handles_->ownerFd >= 0) {
        shm_unlink(SharedMemoryObjectName(name_).c_str());
        close(handles_->ownerFd);
    }
}

std::unique_ptr<SharedMemory> SharedMemory::Create(const std::string& name, std::size_t size, std::string* error) {
    const std::string objectName = SharedMemoryObjectName(name);
    int fd = -1;
    std::optional<ObjectId> id;
    for (int attempt = 0; attempt < kCreateAttempts && fd < 0; ++attempt) {
        fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) {
            if (error)
                *error = errno == EACCES ? OtherUsersBlock(objectName) : SystemError("shm_open " + objectName);
            return nullptr;
        }
        // One that another user left open to all is theirs all the same: never sized,
        // zeroed or removed by us (root could).
        struct stat st {};
        if (fstat(fd, &st) != 0 || !OwnedByUs(st)) {
            if (error)
                *error = OtherUsersBlock(objectName);
            close(fd);
            return nullptr;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (error)
                *error = objectName + ": the block is in use by another running program";
            close(fd);
            return nullptr;
        }
        id = IdOf(fd);
        if (!id || NamedObject(objectName) != id) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        if (error)
            *error = objectName + ": the block was removed and made again while it was being opened";
        return nullptr;
    }
    // A block left behind by a process that died keeps its old contents and maybe an
    // old size: resize and zero it as a fresh one.
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (error)
            *error = SystemError("ftruncate " + objectName);
        shm_unlink(objectName.c_str());
        close(fd);
        return nullptr;
    }
    void* data = MapShared(fd, size);
    if (!data) {
        if (error)
            *error = SystemError("mmap " + objectName);
        shm_unlink(objectName.c_str());
        close(fd);
        return nullptr;
    }
    std::memset(data, 0, size);
    return std::unique_ptr<SharedMemory>(new SharedMemory(name, data, size, std::make_unique<Handles>(fd, *id)));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(const std::string& name, std::size_t size, std::string* error) {
    const std::string objectName = SharedMemoryObjectName(name);
    int fd = shm_open(objectName.c_str(), O_RDWR, 0);
    if (fd < 0) {
        if (error)
            *error = SystemError("shm_open " + objectName);
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !OwnedByUs(st)) {
        if (error)
            *error = OtherUsersBlock(objectName);
        close(fd);
        return nullptr;
    }
    if (st.st_size < static_cast<off_t>(size)) {
        if (error)
            *error = objectName + ": the block is smaller than expected";
        close(fd);
        return nullptr;
    }
    void* data = MapShared(fd, size);
    close(fd);
    if (!data) {
        if (error)
            *error = SystemError("mmap " + objectName);
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(
        new SharedMemory(name, data, size, std::make_unique<Handles>(-1, ObjectId{st.st_dev, st.st_ino})));
}

} // namespace zanto::platform
