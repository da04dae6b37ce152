/*
 * Creates the file only if the name is free, writes it in pieces and closes it. A failure after
 * the creation deletes the file and returns the error number as text.
 */
#include "platform/new_file.h"
#include "platform/utf8_path.h"

#include <windows.h>

namespace zanto::platform {

namespace {

std::string LastErrorText() {
    return "Windows error " + std::to_string(GetLastError());
}

} // namespace

std::string WriteNewFile(const std::string& utf8Path, std::span<const std::uint8_t> bytes) {
    const std::wstring path = PathFromUtf8(utf8Path).native();
    // CREATE_NEW fails on any name already there, a link included; the profile's folders
    // keep other users out.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorText();
    }
    std::span<const std::uint8_t> left = bytes;
    while (!left.empty()) {
        // WriteFile counts in a DWORD, so a piece is at most 1 GiB: 2.5 GiB goes out as 1, 1 and
        // 0.5.
        const DWORD chunk = left.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left.size());
        DWORD written = 0;
        if (!WriteFile(file, left.data(), chunk, &written, nullptr) || written == 0) {
            // The text is made first, since the calls below may replace the last error. The handle
            // is closed before the deletion because it was opened without sharing, which would
            // make DeleteFileW fail.
            const std::string why = LastErrorText();
            CloseHandle(file);
            DeleteFileW(path.c_str());
            return why;
        }
        left = left.subspan(written);
    }
    if (!CloseHandle(file)) {
        const std::string why = LastErrorText();
        DeleteFileW(path.c_str());
        return why;
    }
    return {};
}

} // namespace zanto::platform
