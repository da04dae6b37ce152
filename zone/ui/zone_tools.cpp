#include "zone/ui/zone_tools.h"

#include "monitor/settings_file.h"
#include "monitor/ui/message_box.h"
#include "platform/session_kind.h"
#include "platform/x11_screen.h"
#include "zone/ui/clip_view.h"
#include "zone/ui/screen_scales.h"
#include "zone/ui/zone_cursors.h"
#include "zone/ui/zone_guides.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace zanto::zone::ui {

ZoneTools::ZoneTools(QWidget* view, monitor::SetteiData& settings, ZoneHost host, std::string settingsPath)
    : QObject(view), view_(view), settings_(settings), host_(std::move(host)), settingsPath_(std::move(settingsPath)),
      picker_([this](QPoint client) { return ViewOriginPhysical() + client; }) {
    clipTimer_.setSingleShot(true);
    clipTimer_.setTimerType(Qt::PreciseTimer);
    clipTimer_.setInterval(kClipViewerDelayMs);
    connect(&clipTimer_, &QTimer::timeout, this, [this] {
        clipTimer_.stop();
        OpenClipViewer();
    });
    view_->installEventFilter(this);
}

ZoneTools::~ZoneTools() {
    if (picker_.Picking()) {
        EndGrab();
    }
    view_->removeEventFilter(this);
    // Without their notifications' receiver the windows go too, silently.
    delete viewer_.data();
    delete guide_.data();
}

bool ZoneTools::ScreenUnreadable() {
    if (!platform::WaylandSession()) {
        if (!screen_) {
            screen_ = platform::X11Screen::Open();
        }
        if (screen_) {
            return false;
        }
    }
    Tell(ScreenUnreadableMessage());
    return true;
}

void ZoneTools::BeginPick() {
    if (ScreenUnreadable()) {
        return;
    }
    picker_.Begin();
    viewTracked_ = view_->hasMouseTracking();
    view_->setMouseTracking(true); // moves with the button up count too
    view_->grabMouse(CrossHairCursor());
    view_->grabKeyboard(); // Ctrl reaches the pick wherever the pointer is
}

void ZoneTools::EndGrab() {
    view_->releaseKeyboard();
    view_->releaseMouse();
    view_->setMouseTracking(viewTracked_);
}

void ZoneTools::AdjustZone() {
    CloseGuide();
    if (ScreenUnreadable()) {
        return;
    }
    // A viewer about to open (timer 137 runs) counts as open.
    if (viewer_ || clipTimer_.isActive()) {
        Tell(ViewerStillOpenMessage());
        return;
    }
    candidate_ = {settings_.zoneLeft, settings_.zoneTop, settings_.zoneRight, settings_.zoneBottom, 0, 0};
    if (const auto refusal = CheckOrder(candidate_)) {
        Tell(*refusal);
        return;
    }
    OpenClipViewer();
}

void ZoneTools::ShowGuide() {
    if (guide_) {
        guide_->update();
        return;
    }
    guide_ = new CZoneSetGD([this] { notify(kNotifyZoneGuideClosed); }, view_);
    guide_->show();
}

void ZoneTools::CloseGuide() {
    if (guide_) {
        guide_->close();
    }
}

bool ZoneTools::OpenClipViewer() {
    const std::vector<ScreenScale> screens = ScreenScales();
    const QRect desktop = PhysicalDesktop(screens);
    if (const auto refusal = CheckInsideDesktop(candidate_, desktop)) {
        Tell(*refusal);
        return false;
    }
    const ClipHandOver handOver = ClipCapture(candidate_, desktop);
    const std::size_t bytes = static_cast<std::size_t>(handOver.captureWidth) * handOver.captureHeight * 3;
    picture_.assign(bytes, 0);
    if (!screen_) {
        screen_ = platform::X11Screen::Open();
    }
    const bool captured =
        screen_ && screen_->CaptureZone(handOver.x0, handOver.y0, handOver.captureWidth, handOver.captureHeight,
                                        picture_) == platform::CaptureStatus::Ok;
    if (!captured) {
        // The viewer still opens, on a black picture.
        picture_.assign(bytes, 0);
        Tell(CaptureFailedMessage());
    }
    viewer_ = new CClipView([this](int id, int value) { notify(id, value); }, view_);
    viewer_->HandOver(picture_.data(), handOver.captureWidth, handOver.captureHeight, handOver.zone,
                      QPoint(handOver.x0, handOver.y0));
    viewer_->PlaceAndShow(view_->window()->frameGeometry());
    return true;
}

void ZoneTools::notify(int id, int value) {
    switch (id) {
    case kNotifyClipViewerClosed:
        viewer_ = nullptr;
        view_->update();
        break;
    case kNotifyZoneConfirmed: {
        if (!viewer_) {
            break;
        }
        const ZoneRect zone = viewer_->ScreenZone();
        settings_.zoneLeft = zone.left;
        settings_.zoneTop = zone.top;
        settings_.zoneRight = zone.right;
        settings_.zoneBottom = zone.bottom;
        const bool written = monitor::WriteSettings(settings_, settingsPath_);
        viewer_->close();
        if (!written) {
            Tell(SettingsWriteFailedMessage());
        }
        if (value == 1) {
            const bool busy = (host_.monitoring && host_.monitoring()) || (host_.testing && host_.testing());
            if (busy) {
                Tell(MonitorBusyStartMessage());
            } else if (host_.startMonitoring) {
                host_.startMonitoring();
            }
        }
        break;
    }
    case kNotifyZoneGuideClosed:
        guide_ = nullptr;
        break;
    default:
        break;
    }
}

QPoint ZoneTools::ViewOriginPhysical() const {
    return ToPhysical(view_->mapToGlobal(QPointF(0, 0)), ScreenScales());
}

QPoint ZoneTools::ClientPhysical(QPointF globalLogical) const {
    return ToPhysical(globalLogical, ScreenScales()) - ViewOriginPhysical();
}

void ZoneTools::Tell(const ZoneMessage& message) {
    monitor::ui::ShowMessage(view_, message.text, message.caption);
}

void ZoneTools::ShowStatusTitle() {
    const bool monitoring = host_.monitoring && host_.monitoring();
    const bool testing = host_.testing && host_.testing();
    view_->setWindowTitle(StatusTitle(monitoring, testing));
}

bool ZoneTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || !picker_.Picking()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    // A quick second click arrives as a double-click: it is a press all the same.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && picker_.Press()) {
            view_->update();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (const auto title = picker_.Move(ClientPhysical(mouse->globalPosition()))) {
            view_->setWindowTitle(*title);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return true;
        }
        const PickRelease release =
            picker_.Release(ClientPhysical(mouse->globalPosition()), viewer_ != nullptr || clipTimer_.isActive());
        if (release.releaseGrab) {
            EndGrab();
        }
        if (release.message) {
            Tell(*release.message);
        }
        if (release.outcome == PickRelease::Outcome::Accepted) {
            candidate_ = picker_.candidate();
            clipTimer_.start();
            view_->update();
            view_->setWindowTitle(ClipSizeTitle(candidate_));
        }
        ShowStatusTitle();
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Control) {
            return false;
        }
        std::optional<QString> title;
        picker_.CtrlDown(&title);
        if (title) {
            view_->setWindowTitle(*title);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace zanto::zone::ui
