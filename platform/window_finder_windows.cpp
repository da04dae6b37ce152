// Windows: top-level windows by their title (EnumWindows, GetWindowTextW), requests posted
// as window messages.
#include "platform/wide_text.h"
#include "platform/window_finder.h"

#include <windows.h>

namespace zanto::platform {

namespace {

// Window handles are 32-bit significant on 64-bit Windows: a handle is truncated to the id
// and comes back sign-extended.
HWND HandleOf(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(window)));
}

WindowId IdOf(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

// Another process's window gives the caption Windows keeps for it, without a message that a
// hung program would never answer.
std::wstring TitleOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, title.data(), length + 1);
    title.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return title;
}

struct TitleSearch {
    std::wstring title;
    std::vector<WindowId> found;
};

BOOL CALLBACK CollectMatching(HWND window, LPARAM searchAddress) {
    auto* search = reinterpret_cast<TitleSearch*>(searchAddress);
    if (TitleOf(window) == search->title) {
        search->found.push_back(IdOf(window));
    }
    return TRUE;
}

HWND ExistingWindow(WindowId window) {
    const HWND handle = HandleOf(window);
    return window != 0 && IsWindow(handle) ? handle : nullptr;
}

} // namespace

std::vector<WindowId> FindWindowsByTitle(std::string_view utf8Title) {
    TitleSearch search{WideFromUtf8(utf8Title), {}};
    if (search.title.empty() && !utf8Title.empty()) {
        return {};
    }
    EnumWindows(CollectMatching, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTitle(WindowId window) {
    const HWND handle = ExistingWindow(window);
    return handle ? Utf8FromWide(TitleOf(handle)) : std::string();
}

bool RequestWindowClose(WindowId window) {
    const HWND handle = ExistingWindow(window);
    return handle && PostMessageW(handle, WM_CLOSE, 0, 0);
}

bool PostWake(WindowId window) {
    const HWND handle = ExistingWindow(window);
    const UINT wake = RegisterWindowMessageW(WideFromUtf8(kWakeMessageName).c_str());
    return handle && wake != 0 && PostMessageW(handle, wake, 0, 0);
}

bool UnmapWindow(WindowId window) {
    // Another program's window is not waited for: it may not be answering.
    const HWND handle = ExistingWindow(window);
    return handle && ShowWindowAsync(handle, SW_HIDE);
}

} // namespace zanto::platform
