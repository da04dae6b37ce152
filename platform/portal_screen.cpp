/*
 * Serves captures of the monitor shared through the desktop portal. Prepare opens the session,
 * passes its descriptor and node to PipeWireFrames and waits for the first frame, from which point
 * CaptureZone copies out of it. A set frames_ marks a share in use; Lose clears it when the portal
 * closes or the stream ends, and a later Prepare starts over.
 */
#include "platform/portal_screen.h"

#include "platform/capture_rect.h"
#include "platform/pipewire_frames.h"
#include "platform/screencast_portal.h"

#include <QMetaObject>

namespace zanto::platform {

namespace {
// The first frame comes within tens of milliseconds; this allows for a loaded machine.
constexpr int kFirstFrameMs = 10000;
} // namespace

PortalScreen::PortalScreen(RestoreTokenStore tokens)
    : tokens_(std::move(tokens)), portal_(std::make_unique<ScreenCastPortal>()),
      mainThread_(std::make_unique<QObject>()) {
    portal_->onClosed = [this] { Lose(); };
}

PortalScreen::~PortalScreen() {
    // The stream's thread ends before the object its news go to.
    frames_.reset();
    portal_.reset();
}

ScreenAccess PortalScreen::Prepare() {
    if (frames_) {
        return ScreenAccess::Ready;
    }
    // Catches a second Prepare entered while Open is still under way.
    if (preparing_) {
        return ScreenAccess::Busy;
    }
    preparing_ = true;
    const ScreenCast cast = portal_->Open(tokens_.load ? tokens_.load() : QString());
    preparing_ = false;
    if (cast.access != ScreenAccess::Ready) {
        return cast.access;
    }
    // Stored before the stream is tried, so the token is kept even if no frame comes.
    if (!cast.restoreToken.isEmpty() && tokens_.store) {
        tokens_.store(cast.restoreToken);
    }
    QObject* receiver = mainThread_.get();
    // The news comes on the stream's thread, and Lose destroys frames_, which waits for that
    // thread to end; the queued call moves it off there.
    frames_ = PipeWireFrames::Connect(cast.pipeWireFd, cast.node, kScreenCastFramesPerSecond, [this, receiver] {
        QMetaObject::invokeMethod(
            receiver, [this] { Lose(); }, Qt::QueuedConnection);
    });
    if (!frames_ || !frames_->WaitFirstFrame(kFirstFrameMs)) {
        frames_.reset();
        portal_->Close();
        return ScreenAccess::Failed;
    }
    ScreenArea monitor = cast.monitor;
    // Some portals leave the size out: the frame's own size stands in.
    if (monitor.width <= 0 || monitor.height <= 0) {
        frames_->FrameSize(&monitor.width, &monitor.height);
    }
    monitor_ = monitor;
    return ScreenAccess::Ready;
}

CaptureStatus PortalScreen::CaptureZone(int left, int top, int width, int height,
                                        std::vector<std::uint8_t>& destination) {
    if (!frames_) {
        SizeDestination(width, height, destination);
        return CaptureStatus::CopyFailed;
    }
    return frames_->CopyZone(left, top, width, height, destination);
}

void PortalScreen::Lose() {
    // Portal and stream may both report the same loss. The first call clears frames_ before
    // closing the portal, so a repeated or nested one ends here.
    if (!frames_) {
        return;
    }
    frames_.reset();
    portal_->Close();
    if (lost_) {
        lost_();
    }
}

} // namespace zanto::platform
