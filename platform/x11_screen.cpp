// Screen capture over X11: XShmGetImage of the root window into a reused shared segment,
// XGetImage where the server offers no shared memory. X errors become failed captures.
#include "platform/x11_screen.h"

#include "platform/capture_rect.h"
#include "platform/pixel_layout.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace zanto::platform {

namespace {

// Set by the error handler while a capture runs; Xlib's default handler would end the process.
bool xErrorSeen = false;

int RecordXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

// Installs the recording handler for one request sequence and restores the previous one.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        xErrorSeen = false;
        previous_ = XSetErrorHandler(RecordXError);
    }
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true when no error came back.
    bool Succeeded() {
        XSync(display_, False);
        return !xErrorSeen;
    }

private:
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

} // namespace

struct X11Screen::State {
    Display* display = nullptr;
    Window root = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int depth = 0;
    int bitsPerPixel = 0;
    Visual* visual = nullptr;
    std::optional<PixelLayout> layout; // empty: a layout the conversion does not know
    // The shared segment, sized for the largest capture so far (shmBytes 0: none yet).
    bool useShm = false;
    XShmSegmentInfo shm{};
    std::size_t shmBytes = 0;

    ~State() {
        DetachShm();
        if (display) {
            XCloseDisplay(display);
        }
    }

    void DetachShm() {
        if (shmBytes == 0) {
            return;
        }
        XErrorTrap trap(display);
        XShmDetach(display, &shm);
        trap.Succeeded();
        shmdt(shm.shmaddr);
        shm = XShmSegmentInfo{};
        shmBytes = 0;
    }

    // A segment of at least `bytes`; false (and shared memory given up) when none can be had.
    bool EnsureShm(std::size_t bytes) {
        if (shmBytes >= bytes) {
            return true;
        }
        DetachShm();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            useShm = false;
            return false;
        }
        void* address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            useShm = false;
            return false;
        }
        shm.shmid = id;
        shm.shmaddr = static_cast<char*>(address);
        shm.readOnly = False;
        XErrorTrap trap(display);
        const bool attached = XShmAttach(display, &shm) && trap.Succeeded();
        // Marked for removal now: the segment goes away once both sides have detached.
        shmctl(id, IPC_RMID, nullptr);
        if (!attached) {
            shmdt(address);
            shm = XShmSegmentInfo{};
            useShm = false;
            return false;
        }
        shmBytes = bytes;
        return true;
    }

    // Reads the rectangle (inside the screen) into an XImage; null on failure.
    XImage* Read(int x, int y, int width, int height) {
        if (useShm && EnsureShm(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)) {
            XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, shm.shmaddr, &shm,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height));
            if (image) {
                XErrorTrap trap(display);
                if (XShmGetImage(display, root, image, x, y, AllPlanes) && trap.Succeeded()) {
                    return image;
                }
                image->data = nullptr;
                XDestroyImage(image);
            }
        }
        XErrorTrap trap(display);
        XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!trap.Succeeded() && image) {
            XDestroyImage(image);
            return nullptr;
        }
        return image;
    }

    void Release(XImage* image) {
        if (shmBytes != 0 && image->data == shm.shmaddr) {
            image->data = nullptr; // the segment is kept for the next capture
        }
        XDestroyImage(image);
    }
};

std::unique_ptr<X11Screen> X11Screen::Open(const char* displayName, std::string* error) {
    auto fail = [error](const char* text) -> std::unique_ptr<X11Screen> {
        if (error) {
            *error = text;
        }
        return nullptr;
    };
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("xcb")) {
        return fail("画面を読み取れません。X11 のデスクトップ (xcb) で起動してください。");
    }
    const char* name = displayName ? displayName : std::getenv("DISPLAY");
    if (!name || !*name) {
        return fail("画面を読み取れません。X ディスプレイがありません (DISPLAY が未設定です)。");
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        return fail("画面を読み取れません。X ディスプレイに接続できません。");
    }
    auto state = std::make_unique<State>();
    state->display = display;
    const int screen = DefaultScreen(display);
    state->root = RootWindow(display, screen);
    state->screenWidth = DisplayWidth(display, screen);
    state->screenHeight = DisplayHeight(display, screen);
    state->depth = DefaultDepth(display, screen);
    state->visual = DefaultVisual(display, screen);
    int formats = 0;
    if (XPixmapFormatValues* list = XListPixmapFormats(display, &formats)) {
        for (int i = 0; i < formats; ++i) {
            if (list[i].depth == state->depth) {
                state->bitsPerPixel = list[i].bits_per_pixel;
            }
        }
        XFree(list);
    }
    state->layout = PixelLayout::For(state->bitsPerPixel, {static_cast<std::uint32_t>(state->visual->red_mask),
                                                           static_cast<std::uint32_t>(state->visual->green_mask),
                                                           static_cast<std::uint32_t>(state->visual->blue_mask)});
    state->useShm = XShmQueryExtension(display) == True;
    return std::unique_ptr<X11Screen>(new X11Screen(std::move(state)));
}

X11Screen::X11Screen(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Screen::~X11Screen() = default;

int X11Screen::BitsPerPixel() const {
    return state_->bitsPerPixel;
}

int X11Screen::Width() const {
    return state_->screenWidth;
}

int X11Screen::Height() const {
    return state_->screenHeight;
}

bool X11Screen::UsesSharedMemory() const {
    return state_->useShm;
}

void X11Screen::DisableSharedMemory() {
    state_->DetachShm();
    state_->useShm = false;
}

CaptureStatus X11Screen::CaptureZone(int left, int top, int width, int height, std::vector<std::uint8_t>& destination) {
    if (!SizeDestination(width, height, destination)) {
        return CaptureStatus::CopyFailed;
    }
    if (!state_->layout) {
        return CaptureStatus::UnsupportedDepth;
    }
    const int bpp = state_->bitsPerPixel;
    // Only the part that lies on the screen is read; the rest stays black.
    const CaptureRect on =
        ClipToPicture(left, top, width, height, state_->screenWidth, state_->screenHeight, destination);
    if (on.Empty()) {
        return CaptureStatus::Ok;
    }
    const int readWidth = static_cast<int>(on.x1 - on.x0);
    const int readHeight = static_cast<int>(on.y1 - on.y0);
    XImage* image = state_->Read(static_cast<int>(on.x0), static_cast<int>(on.y0), readWidth, readHeight);
    if (!image) {
        return CaptureStatus::CopyFailed;
    }
    if (image->bits_per_pixel != bpp || image->width < readWidth || image->height < readHeight) {
        state_->Release(image);
        return CaptureStatus::CopyFailed;
    }
    const bool msbFirst = image->byte_order == MSBFirst;
    for (int y = 0; y < readHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(image->bytes_per_line);
        state_->layout->ConvertRow(row, msbFirst, readWidth, destination.data() + on.Offset(on.x0, on.y0 + y));
    }
    state_->Release(image);
    return CaptureStatus::Ok;
}

} // namespace zanto::platform
