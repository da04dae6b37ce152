// The running user on Windows: who owns an object, and objects that only the user may open.
#pragma once

#include <memory>
#include <string>
#include <windows.h>

namespace zanto::platform {

// The system's text for an error code, in UTF-8.
std::string WindowsErrorText(DWORD code);

// The SID of the user the process runs as; null when the system cannot say.
PSID CurrentUserSid();

// Whether `sid` is the user's, the machine's (SYSTEM) or the administrators': the owners
// a user trusts with the files of an installed program.
bool IsUserOrSystemSid(PSID sid);

// Attributes that make a new object the user's, with access for the user alone.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    // Null when they could not be built: then nothing is created.
    SECURITY_ATTRIBUTES* attributes() { return ready_ ? &attributes_ : nullptr; }

private:
    SECURITY_DESCRIPTOR descriptor_{};
    std::unique_ptr<unsigned char[]> acl_;
    SECURITY_ATTRIBUTES attributes_{};
    bool ready_ = false;
};

// Whether the kernel object behind `handle` (opened with READ_CONTROL) belongs to the user.
bool KernelObjectOwnedByUser(HANDLE handle);

} // namespace zanto::platform
