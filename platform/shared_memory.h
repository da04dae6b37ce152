// Named shared memory blocks shared between the processes of one user: POSIX shared memory
// (mode 0600), or file mappings on the paging file that only the user may open.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace zanto::platform {

class SharedMemory {
public:
    // Creates the block (or takes over a stale one left by a crashed owner), sizes it and
    // fills it with zeros. The creator holds a lock on the block while it lives, so a second
    // creator (another running instance) is refused instead of wiping a block in use.
    // A block of another user is refused and left as it is. The creator unlinks the name
    // when the object is destroyed.
    static std::unique_ptr<SharedMemory> Create(const std::string& name, std::size_t size, std::string* error);
    // Opens an existing block; never creates one. Fails when the block is smaller than `size`
    // (on Windows: than the whole pages it occupies, which read as zeros past its end) or
    // belongs to another user (whose contents are not to be trusted).
    static std::unique_ptr<SharedMemory> Open(const std::string& name, std::size_t size, std::string* error);

    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    void* data() const { return data_; }
    std::size_t size() const { return size_; }
    const std::string& name() const { return name_; }
    // False once the name no longer leads to this block (its creator removed it).
    bool StillNamed() const;

    // The system's objects that keep the block and its owner's claim on it.
    struct Handles;

private:
    SharedMemory(std::string name, void* data, std::size_t size, std::unique_ptr<Handles> handles);

    std::string name_;
    void* data_;
    std::size_t size_;
    std::unique_ptr<Handles> handles_;
};

// The system's object name for a block name: "Zanto_shared_memory" -> "/Zanto_shared_memory"
// (POSIX), "Local\\Zanto_shared_memory" (Windows: the session's own names).
std::string SharedMemoryObjectName(const std::string& name);

// True when a block of that name exists and belongs to another user of the machine: it can
// be neither used nor replaced (Create and Open refuse it) until its owner removes it.
bool SharedMemoryOfAnotherUser(const std::string& name);
// The file behind the block's name, for whoever has to remove it by hand (Windows: the object's
// name; it goes with the last process that holds it).
std::string SharedMemoryFilePath(const std::string& name);

} // namespace zanto::platform
