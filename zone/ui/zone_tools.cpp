#include "zone/ui/zone_tools.h"

#include "monitor/settings_file.h"
#include "platform/screen_source.h"
#include "platform/still_picture.h"
#include "widgets/message_box.h"
#include "zone/ui/clip_view.h"
#include "zone/ui/frozen_frame.h"
#include "zone/ui/own_windows.h"
#include "zone/ui/screen_scales.h"
#include "zone/ui/zone_cursors.h"
#include "zone/ui/zone_guides.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zanto::zone::ui {

ZoneTools::ZoneTools(QWidget* view, platform::ScreenSource& screen, monitor::SetteiData& settings, ZoneHost host,
                     std::string settingsPath)
    : QObject(view), view_(view), screen_(screen), settings_(settings), host_(std::move(host)),
      settingsPath_(std::move(settingsPath)),
      // On a frozen frame the points are the picture's pixels already.
      picker_([this](QPoint client) { return frozen_ ? client : ViewOriginPhysical() + client; }) {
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
    const platform::ScreenAccess access = screen_.Prepare();
    if (access == platform::ScreenAccess::Ready) {
        return false;
    }
    if (const auto message = ScreenAccessMessage(access)) {
        Tell(*message);
    }
    return true;
}

void ZoneTools::BeginPick() {
    if (ScreenUnreadable()) {
        return;
    }
    frameTitle_ = view_->window()->windowTitle();
    // Ctrl counts wherever the keyboard focus is: a window manager may keep it elsewhere.
    qApp->installEventFilter(this);
    if (const std::optional<platform::ScreenArea> monitor = screen_.SharedMonitor()) {
        if (BeginFrozenPick(*monitor)) {
            picker_.Begin();
        } else {
            qApp->removeEventFilter(this);
        }
        return;
    }
    picker_.Begin();
    viewTracked_ = view_->hasMouseTracking();
    view_->setMouseTracking(true); // moves with the button up count too
    view_->grabMouse(CrossHairCursor());
    view_->grabKeyboard(); // Ctrl reaches the pick wherever the pointer is
}

bool ZoneTools::BeginFrozenPick(const platform::ScreenArea& monitor) {
    std::vector<std::uint8_t> rgb;
    if (monitor.width < 1 || monitor.height < 1 ||
        screen_.CaptureZone(0, 0, monitor.width, monitor.height, rgb) != platform::CaptureStatus::Ok) {
        Tell(CaptureFailedMessage());
        return false;
    }
    QImage picture(rgb.data(), monitor.width, monitor.height, monitor.width * 3, QImage::Format_RGB888);
    frozen_ = new FrozenFrame(picture.copy(), view_);
    frozenPicture_ = std::make_unique<platform::StillPicture>(std::move(rgb), monitor.width, monitor.height);
    frozen_->installEventFilter(this);
    // Full screen from its first paint, also where no window manager applies the state.
    frozen_->setGeometry(view_->screen()->geometry());
    frozen_->showFullScreen();
    frozen_->raise();
    frozen_->activateWindow();
    frozen_->setFocus();
    return true;
}

void ZoneTools::EndGrab() {
    qApp->removeEventFilter(this);
    if (view_->window() != view_) {
        view_->window()->setWindowTitle(frameTitle_);
    }
    if (frozen_) {
        frozen_->removeEventFilter(this);
        frozen_->close();
        frozen_ = nullptr;
        return;
    }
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

QRect ZoneTools::ZoneDesktop() {
    if (const std::optional<platform::ScreenArea> monitor = screen_.SharedMonitor()) {
        return {0, 0, monitor->width, monitor->height};
    }
    return PhysicalDesktop(ScreenScales());
}

bool ZoneTools::OpenClipViewer() {
    // A pick on a frozen frame is shown from that frame.
    const std::unique_ptr<platform::StillPicture> pickedOn = std::move(frozenPicture_);
    platform::ScreenSource& source = pickedOn ? static_cast<platform::ScreenSource&>(*pickedOn) : screen_;
    const QRect desktop = pickedOn ? QRect(0, 0, pickedOn->width(), pickedOn->height()) : ZoneDesktop();
    if (const auto refusal = CheckInsideDesktop(candidate_, desktop)) {
        Tell(*refusal);
        return false;
    }
    const ClipHandOver handOver = ClipCapture(candidate_, desktop);
    const std::size_t bytes = static_cast<std::size_t>(handOver.captureWidth) * handOver.captureHeight * 3;
    picture_.assign(bytes, 0);
    const bool captured = source.CaptureZone(handOver.x0, handOver.y0, handOver.captureWidth, handOver.captureHeight,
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
        // With a start to follow, the start asks instead.
        if (value == 0 && ZoneOverOwnWindows({guide_.data()})) {
            Tell(ZoneOverOwnWindowMessage());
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

bool ZoneTools::ZoneOverOwnWindows(const std::vector<const QWidget*>& leftOut) {
    // On a shared monitor the zone is in that monitor's pixels, which window places are not.
    if (screen_.SharedMonitor()) {
        return false;
    }
    return ZoneCoversOwnWindow({settings_.zoneLeft, settings_.zoneTop, settings_.zoneRight, settings_.zoneBottom},
                               *view_->window(), leftOut);
}

bool ZoneTools::ConfirmZoneOverOwnWindows() {
    // The guide closes at the start, and an iconised main window covers nothing.
    std::vector<const QWidget*> leftOut{guide_.data()};
    if (settings_.iconizeWhileMonitoring > 0) {
        leftOut.push_back(view_->window());
    }
    if (!ZoneOverOwnWindows(leftOut)) {
        return true;
    }
    const ZoneMessage question = StartOverOwnWindowQuestion();
    return widgets::ShowMessage(view_, question.text, question.caption, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void ZoneTools::Tell(const ZoneMessage& message) {
    widgets::ShowMessage(view_, message.text, message.caption);
}

void ZoneTools::ShowStatusTitle() {
    const bool monitoring = host_.monitoring && host_.monitoring();
    const bool testing = host_.testing && host_.testing();
    view_->setWindowTitle(StatusTitle(monitoring, testing));
}

void ZoneTools::ShowPickTitle(const QString& title) {
    view_->setWindowTitle(title);
    // Also in the main window's own title bar, where a user looks for it and a screen reader
    // reads it, and on the frozen frame that covers both.
    if (view_->window() != view_) {
        view_->window()->setWindowTitle(title);
    }
    if (frozen_) {
        frozen_->ShowPickTitle(title);
    }
}

void ZoneTools::CtrlDown() {
    std::optional<QString> title;
    picker_.CtrlDown(&title);
    if (title) {
        ShowPickTitle(*title);
    }
}

QPoint ZoneTools::PickPoint(const QMouseEvent& mouse) const {
    return frozen_ ? frozen_->PicturePoint(mouse.position()) : ClientPhysical(mouse.globalPosition());
}

bool ZoneTools::eventFilter(QObject* watched, QEvent* event) {
    if (!picker_.Picking()) {
        return QObject::eventFilter(watched, event);
    }
    // Seen here from any of the program's windows (the filter is the application's while
    // picking), so that Ctrl is not lost to a window that holds the focus.
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control) {
            return false;
        }
        CtrlDown();
        return true;
    }
    const QObject* surface = frozen_ ? static_cast<QObject*>(frozen_.data()) : view_;
    if (watched != surface) {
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
        // Ctrl held during the drag fixes the start as its key-down would: the key itself
        // may never reach this program when another window has the keyboard.
        if (mouse->modifiers() & Qt::ControlModifier) {
            CtrlDown();
        }
        if (const auto title = picker_.Move(PickPoint(*mouse))) {
            ShowPickTitle(*title);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return true;
        }
        if (mouse->modifiers() & Qt::ControlModifier) {
            CtrlDown();
        }
        const PickRelease release = picker_.Release(PickPoint(*mouse), viewer_ != nullptr || clipTimer_.isActive());
        if (release.outcome != PickRelease::Outcome::Accepted) {
            frozenPicture_.reset();
        }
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
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace zanto::zone::ui
