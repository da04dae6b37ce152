/*
 * Maps named POSIX shared memory for one locking creator and for views that attach to an existing
 * block. Create takes the lock before it resizes or zeroes anything, and the object keeps that
 * descriptor open because closing it would drop the lock. Open closes its descriptor once mapped,
 * since a mapping outlives it, and stores -1, which tells the destructor to leave the name alone.
 */
#include "platform/shared_memory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::platform {

namespace {

// Reads errno, so it must run before cleanup calls such as close or shm_unlink can overwrite it.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void* MapShared(int fd, std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace

std::string SharedMemoryObjectName(const std::string& name) {
    return "/" + name;
}

SharedMemory::SharedMemory(std::string name, void* data, std::size_t size, int ownerFd)
    : name_(std::move(name)), data_(data), size_(size), ownerFd_(ownerFd) {}

SharedMemory::~SharedMemory() {
    munmap(data_, size_);
    // Unlinking comes before close, which releases the lock: the other way round, a new creator
    // could lock this block and then lose its name.
    if (ownerFd_ >= 0) {
        shm_unlink(SharedMemoryObjectName(name_).c_str());
        close(ownerFd_);
    }
}

std::unique_ptr<SharedMemory> SharedMemory::Create(const std::string& name, std::size_t size, std::string* error) {
    const std::string objectName = SharedMemoryObjectName(name);
    int fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) {
        if (error)
            *error = SystemError("shm_open " + objectName);
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. The name stays linked on this
    // path, as the holder still uses it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = objectName + ": the block is in use by another running program";
        close(fd);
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
    // ftruncate zeroes only the bytes it adds, so old contents within the former size are cleared
    // here.
    std::memset(data, 0, size);
    return std::unique_ptr<SharedMemory>(new SharedMemory(name, data, size, fd));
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
    // A larger block passes, with only the first `size` bytes requested; touching pages past the
    // object's end would raise SIGBUS.
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(size)) {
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
    return std::unique_ptr<SharedMemory>(new SharedMemory(name, data, size, -1));
}

} // namespace zanto::platform
