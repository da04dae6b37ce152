// The frames of a screen-cast PipeWire stream, received on a thread of their own at a capped
// rate. The thread only stores the latest frame under a lock: a still screen sends no frames,
// so the latest one stays the screen's picture.
#pragma once

#include "platform/screen_source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zanto::platform {

class PipeWireFrames {
public:
    // Connects to `node` over the PipeWire remote `fd` (taken over, closed on failure). Null
    // when the connection cannot be made. `ended` runs on the stream's thread when the
    // stream stops after it ran; it must only hand the news over.
    static std::unique_ptr<PipeWireFrames> Connect(int fd, std::uint32_t node, int maxFramesPerSecond,
                                                   std::function<void()> ended);
    ~PipeWireFrames();
    PipeWireFrames(const PipeWireFrames&) = delete;
    PipeWireFrames& operator=(const PipeWireFrames&) = delete;

    // Waits up to `ms` for the first frame; false when none came or the stream ended.
    bool WaitFirstFrame(int ms);
    // Copies a rectangle of the latest frame as RGB rows; the part outside the frame is black.
    CaptureStatus CopyZone(int left, int top, int width, int height, std::vector<std::uint8_t>& destination);
    // The latest frame's size (0 x 0 before the first).
    void FrameSize(int* width, int* height) const;

    struct State;

private:
    explicit PipeWireFrames(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace zanto::platform
