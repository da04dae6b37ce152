// Blocks as named file mappings on the paging file. A mapping lives while any process holds
// it, so the creator's claim is a named mutex of its own: it is free again once the creator
// released it or died (abandoned), which is how a view learns that its creator is gone and
// how a new creator takes over a block that views of a dead one still hold.
#include "platform/shared_memory.h"
#include "platform/wide_text.h"
#include "platform/windows_user.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace zanto::platform {

namespace {

std::wstring ClaimName(const std::string& name) {
    return WideFromUtf8(SharedMemoryObjectName(name) + ".owner");
}

std::string OtherUsersBlock(const std::string& objectName) {
    return objectName + ": the block belongs to another user";
}

std::string SystemError(const std::string& what, DWORD code) {
    return what + ": " + WindowsErrorText(code);
}

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// A mutex is taken again by the thread that holds it: the blocks this process created are
// counted here, each with a number of its own, so that it neither creates one twice nor
// reads its own claim as a free one.
class OwnBlocks {
public:
    static OwnBlocks& Get() {
        static OwnBlocks blocks;
        return blocks;
    }
    // 0 when the name is already ours.
    std::uint64_t Add(const std::string& name) {
        const std::lock_guard lock(mutex_);
        return blocks_.emplace(name, ++last_).second ? last_ : 0;
    }
    void Remove(const std::string& name) {
        const std::lock_guard lock(mutex_);
        blocks_.erase(name);
    }
    // The number of the block of that name this process created, 0 when none.
    std::uint64_t Find(const std::string& name) {
        const std::lock_guard lock(mutex_);
        const auto found = blocks_.find(name);
        return found == blocks_.end() ? 0 : found->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::uint64_t> blocks_;
    std::uint64_t last_ = 0;
};

// The exact size the block was made with; 0 when the system does not say.
std::size_t SectionSize(HANDLE mapping) {
    struct SectionBasicInformation {
        void* base;
        ULONG attributes;
        LARGE_INTEGER size;
    };
    using QuerySection = LONG(WINAPI*)(HANDLE, int, void*, SIZE_T, SIZE_T*);
    static const auto query = reinterpret_cast<QuerySection>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySection")));
    SectionBasicInformation info{};
    if (query == nullptr || query(mapping, 0, &info, sizeof info, nullptr) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(info.size.QuadPart);
}

constexpr DWORD kViewAccess = FILE_MAP_READ | FILE_MAP_WRITE | SECTION_QUERY | READ_CONTROL;

} // namespace

struct SharedMemory::Handles {
    HANDLE mapping = nullptr;
    // The creator's mutex: held by a creator, watched by a view (null once its creator is gone).
    mutable HANDLE claim = nullptr;
    bool creator = false;
    // The number OwnBlocks gave the block when this process created it.
    std::uint64_t ownNumber = 0;

    ~Handles() {
        if (claim != nullptr) {
            if (creator) {
                ReleaseMutex(claim);
            }
            CloseHandle(claim);
        }
        if (mapping != nullptr) {
            CloseHandle(mapping);
        }
    }
};

std::string SharedMemoryObjectName(const std::string& name) {
    return "Local\\" + name;
}

std::string SharedMemoryFilePath(const std::string& name) {
    return SharedMemoryObjectName(name);
}

bool SharedMemoryOfAnotherUser(const std::string& name) {
    HANDLE mapping = OpenFileMappingW(READ_CONTROL, FALSE, WideFromUtf8(SharedMemoryObjectName(name)).c_str());
    if (mapping == nullptr) {
        // Our own blocks open to us: only another user's is closed.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool others = !KernelObjectOwnedByUser(mapping);
    CloseHandle(mapping);
    return others;
}

SharedMemory::SharedMemory(std::string name, void* data, std::size_t size, std::unique_ptr<Handles> handles)
    : name_(std::move(name)), data_(data), size_(size), handles_(std::move(handles)) {}

SharedMemory::~SharedMemory() {
    UnmapViewOfFile(data_);
    if (handles_->creator) {
        OwnBlocks::Get().Remove(name_);
    }
}

bool SharedMemory::StillNamed() const {
    if (handles_->ownNumber != 0) {
        return OwnBlocks::Get().Find(name_) == handles_->ownNumber;
    }
    if (handles_->claim == nullptr) {
        return false;
    }
    // Free means the creator let go or died; taken at once by us, it is given back.
    if (WaitForSingleObject(handles_->claim, 0) == WAIT_TIMEOUT) {
        return true;
    }
    ReleaseMutex(handles_->claim);
    CloseHandle(handles_->claim);
    handles_->claim = nullptr;
    return false;
}

std::unique_ptr<SharedMemory> SharedMemory::Create(const std::string& name, std::size_t size, std::string* error) {
    const std::string objectName = SharedMemoryObjectName(name);
    const std::string inUse = objectName + ": the block is in use by another running program";
    UserOnlySecurity security;
    if (security.attributes() == nullptr) {
        SetError(error, SystemError("security " + objectName, GetLastError()));
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->claim = CreateMutexW(security.attributes(), FALSE, ClaimName(name).c_str());
    if (handles->claim == nullptr) {
        const DWORD code = GetLastError();
        SetError(error, code == ERROR_ACCESS_DENIED ? OtherUsersBlock(objectName)
                                                    : SystemError("CreateMutex " + objectName, code));
        return nullptr;
    }
    if (!KernelObjectOwnedByUser(handles->claim)) {
        SetError(error, OtherUsersBlock(objectName));
        return nullptr;
    }
    handles->ownNumber = OwnBlocks::Get().Add(name);
    if (handles->ownNumber == 0) {
        SetError(error, inUse);
        return nullptr;
    }
    const auto forget = [&] { OwnBlocks::Get().Remove(name); };
    const DWORD waited = WaitForSingleObject(handles->claim, 0);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        forget();
        SetError(error, inUse);
        return nullptr;
    }
    handles->creator = true;

    const auto high = static_cast<DWORD>(static_cast<std::uint64_t>(size) >> 32);
    const auto low = static_cast<DWORD>(size & 0xffffffffu);
    handles->mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE, high, low,
                                          WideFromUtf8(objectName).c_str());
    const DWORD created = GetLastError();
    if (handles->mapping == nullptr) {
        forget();
        SetError(error, created == ERROR_ACCESS_DENIED ? OtherUsersBlock(objectName)
                                                       : SystemError("CreateFileMapping " + objectName, created));
        return nullptr;
    }
    // One that views of a dead creator still hold is taken over as it is, if it is ours.
    if (created == ERROR_ALREADY_EXISTS && !KernelObjectOwnedByUser(handles->mapping)) {
        forget();
        SetError(error, OtherUsersBlock(objectName));
        return nullptr;
    }
    void* data = MapViewOfFile(handles->mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size);
    if (data == nullptr) {
        const DWORD code = GetLastError();
        forget();
        SetError(error, SystemError("MapViewOfFile " + objectName, code));
        return nullptr;
    }
    std::memset(data, 0, size);
    return std::unique_ptr<SharedMemory>(new SharedMemory(name, data, size, std::move(handles)));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(const std::string& name, std::size_t size, std::string* error) {
    const std::string objectName = SharedMemoryObjectName(name);
    auto handles = std::make_unique<Handles>();
    handles->mapping = OpenFileMappingW(kViewAccess, FALSE, WideFromUtf8(objectName).c_str());
    if (handles->mapping == nullptr) {
        const DWORD code = GetLastError();
        SetError(error, code == ERROR_ACCESS_DENIED ? OtherUsersBlock(objectName)
                                                    : SystemError("OpenFileMapping " + objectName, code));
        return nullptr;
    }
    if (!KernelObjectOwnedByUser(handles->mapping)) {
        SetError(error, OtherUsersBlock(objectName));
        return nullptr;
    }
    if (SectionSize(handles->mapping) < size) {
        SetError(error, objectName + ": the block is smaller than expected");
        return nullptr;
    }
    handles->ownNumber = OwnBlocks::Get().Find(name);
    if (handles->ownNumber == 0) {
        handles->claim = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, ClaimName(name).c_str());
    }
    void* data = MapViewOfFile(handles->mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size);
    if (data == nullptr) {
        SetError(error, SystemError("MapViewOfFile " + objectName, GetLastError()));
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(name, data, size, std::move(handles)));
}

} // namespace zanto::platform
