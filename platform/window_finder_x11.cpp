/*
 * Finds windows by walking the X server's window tree and sends them requests as an ordinary
 * client. Each public function opens its own connection and sets an ErrorTrap before its first
 * request that may name a vanished window. Many requests have no reply, so their failure shows
 * only after a sync, which must happen while the trap is still set. The connection is declared
 * before the trap, so the trap is lifted first and the connection closed after it.
 */
#include "platform/window_finder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace zanto::platform {

namespace {

// Frames of reparenting window managers put a client two or three levels below the root.
constexpr int kWalkDepth = 4;
// Longest title read, in 32-bit units of the property request.
constexpr long kTitleLongs = 1024;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A null name means the display named by the DISPLAY environment variable. The result is null when
// it cannot be opened, and then nothing is closed.
DisplayPtr OpenDisplay() {
    return DisplayPtr(XOpenDisplay(nullptr));
}

// Xlib's default error handler ends the process. While our requests run, a window that
// vanishes (BadWindow) must only fail the request, so errors are counted instead.
int g_xErrors = 0;

// Xlib ignores the returned value. An error handler must not send requests of its own, so this one
// only counts.
int CountError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Puts the counting handler in place for its own lifetime and then restores the one before. The
// handler belongs to the whole process, so errors on other Xlib connections in that time are
// counted too. Comparing with the count at the start means the counter never needs a reset.
class ErrorTrap {
public:
    ErrorTrap() : previous_(XSetErrorHandler(CountError)), errorsBefore_(g_xErrors) {}
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true when none of it failed.
    bool Succeeded(Display* display) const {
        XSync(display, False);
        return g_xErrors == errorsBefore_;
    }

private:
    XErrorHandler previous_;
    int errorsBefore_;
};

// A client message of type `type` to `window` with `first` as its first datum (and
// CurrentTime, 0, as the second, as WM_DELETE_WINDOW wants).
void SendClientMessage(Display* display, Window window, const char* type, long first) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    // Format 32 data is passed as longs, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client has selected.
    XSendEvent(display, window, False, NoEventMask, &event);
}

// Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough: 0xe9 becomes c3
// a9.
std::string Latin1ToUtf8(const unsigned char* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

bool ReadNetWmName(Display* display, Window window, std::string* title) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most 1024 units of 4 bytes, so a title is cut after 4096 bytes.
    const int status = XGetWindowProperty(display, window, netWmName, 0, kTitleLongs, False, utf8String, &type, &format,
                                          &count, &remaining, &data);
    // The request also succeeds when the property is missing or of another type, hence the check
    // of what came back.
    const bool found = status == Success && type == utf8String && format == 8 && data;
    if (found) {
        title->assign(reinterpret_cast<const char*>(data), count);
    }
    if (data) {
        XFree(data);
    }
    return found;
}

bool ReadWmName(Display* display, Window window, std::string* title) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || !property.value) {
        return false;
    }
    bool found = false;
    // The STRING type is Latin-1 by definition and needs no help from the locale.
    if (property.format == 8 && property.encoding == XA_STRING) {
        *title = Latin1ToUtf8(property.value, property.nitems);
        found = true;
    } else if (property.format == 8 && property.encoding == XInternAtom(display, "UTF8_STRING", False)) {
        title->assign(reinterpret_cast<const char*>(property.value), property.nitems);
        found = true;
    } else {
        char** list = nullptr;
        int listCount = 0;
        // A positive result counts characters that could not be converted; such a title is still
        // used. Only negative results are errors.
        if (Xutf8TextPropertyToTextList(display, &property, &list, &listCount) >= Success && list) {
            title->clear();
            for (int i = 0; i < listCount; ++i) {
                *title += list[i];
            }
            XFreeStringList(list);
            found = true;
        }
    }
    XFree(property.value);
    return found;
}

// The UTF-8 property wins whenever it is present, even if it is empty; the older one is read only
// without it.
std::string TitleOf(Display* display, Window window) {
    std::string title;
    if (!ReadNetWmName(display, window, &title) && !ReadWmName(display, window, &title)) {
        title.clear();
    }
    return title;
}

// Compares the children of `parent`, not `parent` itself. Starting at depth 0 with the root, it
// reaches four levels: the calls at depths 0 to 3 look at levels 1 to 4. A window is listed before
// its own descendants.
void Walk(Display* display, Window parent, int depth, std::string_view title, std::vector<WindowId>* found) {
    Window root = None;
    Window parentOfParent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished since its parent was listed ends up here, and the walk goes on with
    // its siblings.
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (TitleOf(display, children[i]) == title) {
            found->push_back(static_cast<WindowId>(children[i]));
        }
        if (depth + 1 < kWalkDepth) {
            Walk(display, children[i], depth + 1, title, found);
        }
    }
    if (children) {
        XFree(children);
    }
}

// The attributes need an answer from the server, so the result is known at once. The caller must
// hold an ErrorTrap, or a missing window would end the process.
bool WindowExists(Display* display, Window window) {
    XWindowAttributes attributes{};
    return window != None && XGetWindowAttributes(display, window, &attributes) != 0;
}

} // namespace

std::vector<WindowId> FindWindowsByTitle(std::string_view utf8Title) {
    std::vector<WindowId> found;
    DisplayPtr display = OpenDisplay();
    if (!display) {
        return found;
    }
    ErrorTrap trap;
    Walk(display.get(), DefaultRootWindow(display.get()), 0, utf8Title, &found);
    // Brings in any outstanding errors while the trap can still count them. The count is not
    // looked at, since a vanished window does not spoil the others found.
    XSync(display.get(), False);
    return found;
}

std::string WindowTitle(WindowId window) {
    DisplayPtr display = OpenDisplay();
    if (!display || window == 0) {
        return {};
    }
    ErrorTrap trap;
    std::string title = TitleOf(display.get(), window);
    // A window that vanished while being read gives an empty title.
    return trap.Succeeded(display.get()) ? title : std::string();
}

bool RequestWindowClose(WindowId window) {
    DisplayPtr display = OpenDisplay();
    if (!display) {
        return false;
    }
    ErrorTrap trap;
    if (!WindowExists(display.get(), window)) {
        return false;
    }
    // The message type is the protocol family and the first datum names the request within it.
    SendClientMessage(display.get(), window, "WM_PROTOCOLS",
                      static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False)));
    return trap.Succeeded(display.get());
}

bool PostWake(WindowId window) {
    DisplayPtr display = OpenDisplay();
    if (!display || window == 0) {
        return false;
    }
    ErrorTrap trap;
    // Needs no check beforehand: sending to a window that does not exist is an error, which the
    // sync below brings back.
    SendClientMessage(display.get(), window, kWakeMessageName, 0);
    return trap.Succeeded(display.get());
}

bool UnmapWindow(WindowId window) {
    DisplayPtr display = OpenDisplay();
    if (!display || window == 0) {
        return false;
    }
    ErrorTrap trap;
    // Unmapping has no reply, so without the sync that follows a failure would go unnoticed.
    XUnmapWindow(display.get(), window);
    return trap.Succeeded(display.get());
}

} // namespace zanto::platform
