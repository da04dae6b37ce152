/*
 * Finds the account the process runs as and compares or applies it to objects. CurrentUserSid is
 * the base: the SID check, the UserOnlySecurity attributes and the kernel object check all take
 * the user from it. When it returns null, no attributes are built and no kernel object counts as
 * the user's.
 */
#include "platform/windows_user.h"

#include "platform/wide_text.h"

#include <aclapi.h>
#include <vector>

namespace zanto::platform {

std::string WindowsErrorText(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast and the LocalFree below. On failure `text` stays null, which LocalFree accepts.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // System messages end in a line break, which would split the closing parenthesis from the
    // text.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
        wide.pop_back();
    }
    std::string utf8 = "Windows error " + std::to_string(code);
    if (!wide.empty()) {
        utf8 += " (" + Utf8FromWide(wide) + ")";
    }
    return utf8;
}

PSID CurrentUserSid() {
    // The user of a process does not change: asked once.
    static const std::vector<unsigned char> user = [] {
        std::vector<unsigned char> buffer;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            return buffer;
        }
        DWORD size = 0;
        // This call has no buffer and only reports the size, which varies with the length of the
        // SID.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        buffer.resize(size);
        if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            buffer.clear();
        }
        CloseHandle(token);
        return buffer;
    }();
    // The SID lies inside the static buffer, so callers must not free it. A failed lookup is kept
    // too: later calls also return null.
    return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
}

bool IsUserOrSystemSid(PSID sid) {
    const PSID user = CurrentUserSid();
    if (sid == nullptr || !IsValidSid(sid)) {
        return false;
    }
    if (user != nullptr && EqualSid(sid, user)) {
        return true;
    }
    return IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

UserOnlySecurity::UserOnlySecurity() {
    const PSID user = CurrentUserSid();
    if (user == nullptr) {
        return;
    }
    // ACCESS_ALLOWED_ACE already includes the first four bytes of the SID, so this leaves four
    // spare: a 28-byte SID gives 8 + 12 + 28 = 48, where 44 would do.
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user);
    acl_ = std::make_unique<unsigned char[]>(aclSize);
    auto* acl = reinterpret_cast<ACL*>(acl_.get());
    // The owner is named, not left to the token's default, which for an administrator is the
    // administrators' group.
    ready_ = InitializeAcl(acl, aclSize, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user) &&
             InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
             SetSecurityDescriptorOwner(&descriptor_, user, FALSE) &&
             SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
    attributes_.nLength = sizeof attributes_;
    // The descriptor refers to `acl_` and this points into the object itself, so the attributes
    // are valid only while the object exists and stays in place.
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
}

bool KernelObjectOwnedByUser(HANDLE handle) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const PSID user = CurrentUserSid();
    // `owner` points into `descriptor`, so the comparison must come before the LocalFree.
    const bool ours = owner != nullptr && user != nullptr && EqualSid(owner, user);
    LocalFree(descriptor);
    return ours;
}

} // namespace zanto::platform
