// The screen source of the monitor: copies a rectangle of the screen into RGB rows.
// X11Screen reads an X11 session's root window; PortalScreen reads the monitor a Wayland
// session's desktop portal shares.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zanto::platform {

enum class CaptureStatus {
    Ok,
    CopyFailed,       // the screen could not be read (no display, X error, no frame)
    UnsupportedDepth, // the server's pixels are in a layout the conversion does not know
};

// Whether the screen can be read now, and if not, why.
enum class ScreenAccess {
    Ready,
    Unavailable,   // this session's screen cannot be read at all (no display, no portal in X11's place)
    PortalMissing, // a Wayland session without the desktop portal's screen cast
    Refused,       // the user declined to share the screen
    Failed,        // the portal or PipeWire failed on the way
    Busy,          // a permission question is still open
};

// The area the zone coordinates refer to, in the desktop's pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Copies screen rectangles as RGB rows (top-down, width * 3 bytes, red, green, blue).
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // `destination` receives width * height * 3 bytes (resized when smaller). Parts of the
    // rectangle outside the screen come back black.
    virtual CaptureStatus CaptureZone(int left, int top, int width, int height,
                                      std::vector<std::uint8_t>& destination) = 0;
    // Makes the screen readable before a run or a pick; may ask the user's permission (and
    // wait for the answer) the first time.
    virtual ScreenAccess Prepare() { return ScreenAccess::Ready; }
    // False when this session's screen cannot be read at all (Prepare answers Unavailable);
    // unlike Prepare, it never asks the user.
    virtual bool Available() const { return true; }
    // The one monitor the zone coordinates refer to, once known; empty when they refer to
    // the whole desktop.
    virtual std::optional<ScreenArea> SharedMonitor() const { return std::nullopt; }
    // `lost` runs on the main thread when the screen stops being readable after Prepare
    // (the desktop ended the sharing).
    virtual void SetLostHandler(std::function<void()> lost) { (void)lost; }
};

} // namespace zanto::platform
