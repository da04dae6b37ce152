// The screen source of the monitor: copies a rectangle of the desktop into RGB rows, and
// its X11 implementation over XGetImage of the root window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zanto::platform {

enum class CaptureStatus {
    Ok,
    CopyFailed,       // the screen could not be read (no display, X error)
    UnsupportedDepth, // the server's pixels are in a layout the conversion does not know
};

// Copies screen rectangles as RGB rows (top-down, width * 3 bytes, red, green, blue).
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // `destination` receives width * height * 3 bytes (resized when smaller). Parts of the
    // rectangle outside the screen come back black.
    virtual CaptureStatus CaptureZone(int left, int top, int width, int height,
                                      std::vector<std::uint8_t>& destination) = 0;
    // False when this session's screen cannot be read at all: nothing is worth starting.
    virtual bool Readable() const { return true; }
};

class X11Screen final : public ScreenSource {
public:
    // Opens its own connection to `displayName` (null: $DISPLAY). Null, with `error` set,
    // when there is no X display to read (for example the offscreen platform).
    static std::unique_ptr<X11Screen> Open(const char* displayName = nullptr, std::string* error = nullptr);
    ~X11Screen() override;

    CaptureStatus CaptureZone(int left, int top, int width, int height,
                              std::vector<std::uint8_t>& destination) override;

    int BitsPerPixel() const;
    int Width() const;
    int Height() const;

    // Shared memory is used when the server offers it; XGetImage otherwise or once disabled.
    bool UsesSharedMemory() const;
    void DisableSharedMemory();

private:
    struct State;
    explicit X11Screen(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
