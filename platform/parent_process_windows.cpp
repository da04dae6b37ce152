// Windows: a handle of the parent process, opened while this one starts, is signalled once
// the parent has ended.
#include "platform/parent_process.h"

#include <windows.h>

// After windows.h, whose types it uses.
#include <tlhelp32.h>

namespace zanto::platform {

namespace {

struct StartingParent {
    HANDLE process = nullptr;
    bool ended = false; // already gone when this process started, or its id taken by another
};

DWORD ParentId() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const DWORD self = GetCurrentProcessId();
    DWORD parent = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

ULONGLONG CreationTime(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

StartingParent OpenStartingParent() {
    StartingParent parent;
    const DWORD id = ParentId();
    if (id == 0) {
        return parent; // nothing to watch
    }
    parent.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!parent.process) {
        // A parent that has ended leaves no process under its id; one we may not open is watched no further.
        parent.ended = GetLastError() == ERROR_INVALID_PARAMETER;
        return parent;
    }
    // The id in this process's record outlives the parent and may be given to a new process:
    // one that started after this one is not the parent.
    if (CreationTime(parent.process) > CreationTime(GetCurrentProcess())) {
        CloseHandle(parent.process);
        parent.process = nullptr;
        parent.ended = true;
    }
    return parent;
}

const StartingParent startingParent = OpenStartingParent();

} // namespace

bool ParentWatch::Gone() const {
    if (!startingParent.process) {
        return startingParent.ended;
    }
    return WaitForSingleObject(startingParent.process, 0) == WAIT_OBJECT_0;
}

} // namespace zanto::platform
