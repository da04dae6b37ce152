// A picture held in memory as a screen source: the frame a Wayland pick was made on, so that
// the clip viewer shows the zone the user saw, not a later frame.
#pragma once

#include "platform/screen_source.h"

#include <cstdint>
#include <vector>

namespace zanto::platform {

class StillPicture final : public ScreenSource {
public:
    // `rgb`: width * height * 3 bytes, rows top-down.
    StillPicture(std::vector<std::uint8_t> rgb, int width, int height);

    CaptureStatus CaptureZone(int left, int top, int width, int height,
                              std::vector<std::uint8_t>& destination) override;
    std::optional<ScreenArea> SharedMonitor() const override { return ScreenArea{0, 0, width_, height_}; }

    const std::vector<std::uint8_t>& rgb() const { return rgb_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<std::uint8_t> rgb_;
    int width_;
    int height_;
};

} // namespace zanto::platform
