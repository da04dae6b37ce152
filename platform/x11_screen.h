// The screen source of an X11 session: XGetImage (or XShmGetImage) of the root window.
#pragma once

#include "platform/screen_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zanto::platform {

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
