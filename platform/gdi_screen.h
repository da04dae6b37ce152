// The screen source on Windows: the screen device context copied with BitBlt into a bitmap of
// the display's format, its bits read with GetDIBits at the display's bits per pixel. Zone
// coordinates are those of the virtual screen, which spans every monitor.
#pragma once

#include "platform/screen_source.h"

#include <memory>
#include <string>

namespace zanto::platform {

class GdiScreen final : public ScreenSource {
public:
    // Null, with `error` set, when the screen's device context cannot be had.
    static std::unique_ptr<GdiScreen> Open(std::string* error = nullptr);
    ~GdiScreen() override;

    CaptureStatus CaptureZone(int left, int top, int width, int height,
                              std::vector<std::uint8_t>& destination) override;

    // The display's, read at every capture: the display's mode may change while we run.
    int BitsPerPixel() const;
    // The bounding rectangle of every monitor; its corner may lie left of or above the primary's.
    ScreenArea VirtualScreen() const;

private:
    struct State;
    explicit GdiScreen(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
