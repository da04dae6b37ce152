// Windows: CreateProcessW with a command line that CommandLineToArgvW splits back into the
// same words.
#include "platform/process_spawn.h"
#include "platform/utf8_path.h"
#include "platform/wide_text.h"
#include "platform/windows_user.h"

#include <thread>
#include <windows.h>

namespace zanto::platform {

namespace {

// One word as the child's argument parser reads it back: quoted when it holds a blank or a
// quote, with the backslashes before a quote (or the closing quote) doubled.
std::wstring QuotedWord(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return word;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

} // namespace

bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, std::string* error,
                   EndedFlag* ended) {
    const std::wstring path = PathFromUtf8(program).make_preferred().wstring();
    // The program's own name cannot hold a quote: quoting it keeps its blanks.
    std::wstring commandLine = L"\"" + path + L"\"";
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        commandLine += QuotedWord(WideFromUtf8(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (path.empty() || !CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process)) {
        if (error) {
            *error = program + ": " + WindowsErrorText(path.empty() ? ERROR_INVALID_NAME : GetLastError());
        }
        return false;
    }
    CloseHandle(process.hThread);
    if (!ended) {
        CloseHandle(process.hProcess);
        return true;
    }
    auto endedFlag = std::make_shared<std::atomic<bool>>(false);
    *ended = endedFlag;
    std::thread([handle = process.hProcess, endedFlag] {
        WaitForSingleObject(handle, INFINITE);
        CloseHandle(handle);
        endedFlag->store(true);
    }).detach();
    return true;
}

} // namespace zanto::platform
