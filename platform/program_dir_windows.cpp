// Whose a directory and a program file are, from their owners and access lists: a right that
// any other account holds counts as everybody's.
#include "platform/program_dir.h"
#include "platform/utf8_path.h"
#include "platform/windows_user.h"

#include <aclapi.h>
#include <filesystem>
#include <sddl.h>
#include <shlobj.h>
#include <vector>

namespace zanto::platform {

namespace {

// Rights by which someone could put a file into a directory, change its contents, or move,
// replace or re-permit it.
constexpr ACCESS_MASK kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                     FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// Rights by which someone could move away or replace what is in a directory above.
constexpr ACCESS_MASK kMoveRights = FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
// The user's own right to add files.
constexpr ACCESS_MASK kAddRights = FILE_ADD_FILE | GENERIC_WRITE | GENERIC_ALL;

// The installer service that owns the system's files.
bool IsTrustedInstaller(PSID sid) {
    static const std::vector<unsigned char> installer = [] {
        PSID parsed = nullptr;
        std::vector<unsigned char> bytes;
        if (ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &parsed)) {
            const auto* begin = static_cast<const unsigned char*>(parsed);
            bytes.assign(begin, begin + GetLengthSid(parsed));
            LocalFree(parsed);
        }
        return bytes;
    }();
    return !installer.empty() && EqualSid(sid, const_cast<unsigned char*>(installer.data()));
}

bool IsTrustedOwner(PSID sid) {
    return IsUserOrSystemSid(sid) || IsTrustedInstaller(sid);
}

class Security {
public:
    explicit Security(const std::filesystem::path& path) {
        ok_ =
            GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                  &owner_, nullptr, &dacl_, nullptr, &descriptor_) == ERROR_SUCCESS;
    }
    ~Security() { LocalFree(descriptor_); }
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;

    bool ok() const { return ok_; }
    PSID owner() const { return owner_; }

    // Whether any account but the user, the system and the administrators is granted one of
    // `rights`. No access list at all grants everything to everybody.
    bool OthersMay(ACCESS_MASK rights) const {
        if (dacl_ == nullptr) {
            return true;
        }
        for (DWORD i = 0; i < dacl_->AceCount; ++i) {
            const auto* ace = Allowed(i);
            if (ace != nullptr && (ace->Mask & rights) != 0 && !IsTrustedOwner(Sid(ace))) {
                return true;
            }
        }
        return false;
    }

    bool UserMay(ACCESS_MASK rights) const {
        const PSID user = CurrentUserSid();
        if (dacl_ == nullptr || user == nullptr) {
            return dacl_ == nullptr;
        }
        for (DWORD i = 0; i < dacl_->AceCount; ++i) {
            const auto* ace = Allowed(i);
            if (ace != nullptr && (ace->Mask & rights) != 0 && EqualSid(Sid(ace), user)) {
                return true;
            }
        }
        return false;
    }

private:
    // The i-th entry when it grants something to the object itself (not only to its children).
    const ACCESS_ALLOWED_ACE* Allowed(DWORD i) const {
        void* entry = nullptr;
        if (!GetAce(dacl_, i, &entry)) {
            return nullptr;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) {
            return nullptr;
        }
        return static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    }

    static PSID Sid(const ACCESS_ALLOWED_ACE* ace) { return const_cast<DWORD*>(&ace->SidStart); }

    PSID owner_ = nullptr;
    PACL dacl_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    bool ok_ = false;
};

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        folder = path;
    }
    CoTaskMemFree(path);
    return folder;
}

bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty()) {
        return false;
    }
    auto inner = path.begin();
    for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
        if (inner == path.end() || CompareStringOrdinal(outer->c_str(), -1, inner->c_str(), -1, TRUE) != CSTR_EQUAL) {
            return false;
        }
    }
    return true;
}

// The system's folder and those of installed programs and of all users' program data.
bool IsSystemDirectory(const std::filesystem::path& directory) {
    for (REFKNOWNFOLDERID id :
         {FOLDERID_Windows, FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86, FOLDERID_ProgramData}) {
        if (Within(directory, KnownFolder(id))) {
            return true;
        }
    }
    return false;
}

// Whether nobody else can move `directory` or any directory above it away.
bool NobodyElseCanMove(std::filesystem::path directory) {
    for (;; directory = directory.parent_path()) {
        const Security security(directory);
        if (!security.ok() || !IsTrustedOwner(security.owner()) || security.OthersMay(kMoveRights)) {
            return false;
        }
        if (directory == directory.parent_path()) {
            return true;
        }
    }
}

std::filesystem::path Resolved(const std::string& utf8) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical(PathFromUtf8(utf8), ec);
    return ec ? std::filesystem::path() : path;
}

} // namespace

bool IsOwnProgramDir(const std::string& directory) {
    const std::filesystem::path path = Resolved(directory);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_directory(path, ec) || IsSystemDirectory(path)) {
        return false;
    }
    const Security security(path);
    const PSID user = CurrentUserSid();
    if (!security.ok() || user == nullptr || security.owner() == nullptr || !EqualSid(security.owner(), user) ||
        security.OthersMay(kWriteRights) || !security.UserMay(kAddRights)) {
        return false;
    }
    return NobodyElseCanMove(path.parent_path());
}

bool IsTrustedProgram(const std::string& file) {
    const std::filesystem::path path = Resolved(file);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    const Security security(path);
    if (!security.ok() || !IsTrustedOwner(security.owner()) || security.OthersMay(kWriteRights)) {
        return false;
    }
    const Security folder(path.parent_path());
    if (!folder.ok() || !IsTrustedOwner(folder.owner()) || folder.OthersMay(FILE_ADD_FILE | kMoveRights)) {
        return false;
    }
    return NobodyElseCanMove(path.parent_path());
}

} // namespace zanto::platform
