/*
 * Runs the window around the clip canvas: its menus, caption, placement, adjustment guide and the
 * messages to its owner. The owner must hand over the picture and zone before placing the window,
 * because placement works from the capture size stored then. Menu actions go through Command,
 * which sets the zoom, opens the guide, reports a confirmed zone or closes the window. A
 * confirmation carries no coordinates: the owner reads ScreenZone back while it handles the
 * synchronous call, so the window must still exist then.
 */
#include "zone/ui/clip_view.h"

#include "widgets/accessible_window.h"
#include "zone/clip_placement.h"
#include "zone/ui/clip_canvas.h"
#include "zone/ui/screen_scales.h"
#include "zone/ui/zone_guides.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace zanto::zone::ui {

namespace {

// The window's size before placement, in logical pixels.
constexpr QSize kInitialSize(320, 240);

} // namespace

CClipView::CClipView(std::function<void(int, int)> notifyOwner, QWidget* owner)
    // A dialog of the main window to the window manager: kept above it, also when the main
    // window stays on top of every other window.
    : QWidget(owner, Qt::Dialog), notifyOwner_(std::move(notifyOwner)) {
    widgets::ExposeAsWindow(this);
    // The object destroys itself after an accepted close, so a plain pointer kept to it would
    // dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    canvas_ = new ClipCanvas(this);
    layout->addWidget(canvas_);
    // Creates menuBar_, so it has to come before the layout takes the bar; likewise canvas_ must
    // exist before UpdateCaption reads its zoom.
    BuildMenus();
    layout->setMenuBar(menuBar_);
    resize(kInitialSize);
    UpdateCaption();
}

void CClipView::BuildMenus() {
    menuBar_ = new QMenuBar(this);
    const auto add = [this](QMenu* menu, int id, const QString& text) {
        QAction* action = menu->addAction(text);
        // The id is captured by value because the lambda outlives this call; the action and a
        // direct Command(id) therefore do the same thing.
        connect(action, &QAction::triggered, this, [this, id] { Command(id); });
        actions_[id] = action;
    };
    QMenu* ok = menuBar_->addMenu(QStringLiteral("ゾーンOK(&Z)"));
    add(ok, kCmdZoneOkClose, QStringLiteral("ゾーンOK→自動クローズ(&O)"));
    add(ok, kCmdZoneOkStart, QStringLiteral("ゾーンOK→自動クローズ→モニタ開始(&M)"));
    QMenu* zoom = menuBar_->addMenu(QStringLiteral("拡大(&L)"));
    add(zoom, kCmdZoom1, QStringLiteral("１倍 (&A)"));
    add(zoom, kCmdZoom2, QStringLiteral("２倍 (&B)"));
    add(zoom, kCmdZoom3, QStringLiteral("３倍 (&C)"));
    QMenu* other = menuBar_->addMenu(QStringLiteral("他(&E)"));
    add(other, kCmdAdjustGuide, QStringLiteral("ガイド(&G)"));
    QAction* cancel = menuBar_->addAction(QStringLiteral("キャンセル(&C)"));
    connect(cancel, &QAction::triggered, this, [this] { Command(kCmdCancel); });
    actions_[kCmdCancel] = cancel;
}

// Gives nullptr for an id without a menu entry, such as the notification ids.
QAction* CClipView::action(int id) const {
    const auto found = actions_.find(id);
    return found != actions_.end() ? found->second : nullptr;
}

void CClipView::HandOver(const std::uint8_t* picture, int captureWidth, int captureHeight, const ZoneRect& zone,
                         QPoint origin) {
    captureWidth_ = captureWidth;
    captureHeight_ = captureHeight;
    origin_ = origin;
    canvas_->SetPicture(picture, captureWidth, captureHeight, zone);
}

void CClipView::PlaceAndShow(const QRect& mainWindow) {
    const std::vector<ScreenScale> screens = ScreenScales();
    const double ratio = devicePixelRatioF();
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Rounds to the nearest pixel: 23 logical pixels at a ratio of 1.25 are 28.75, so 29.
    const auto physicalLength = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };

    PlacementInput in;
    in.captionHeight = physicalLength(caption);
    // height() covers the client area only, so the caption is added to get the size of the whole
    // window.
    in.current = QSize(physicalLength(width()), physicalLength(height() + caption));
    in.captureWidth = captureWidth_;
    in.captureHeight = captureHeight_;
    in.mainCentre = ToPhysical(QRectF(mainWindow).center(), screens);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        in.primaryScreen = PhysicalGeometry({primary->geometry(), primary->devicePixelRatio()}).size();
    }
    in.virtualDesktop = PhysicalDesktop(screens).size();
    const QRect placed = PlaceClipViewer(in);

    // The rectangle holds the caption bar; the window system adds it above the client area.
    const QPointF topLeft = ToLogical(placed.topLeft(), screens);
    // Takes the caption off again, as resize() sets the client area. Rounding up keeps the area
    // from falling short: 500 physical pixels at a ratio of 1.5 are 333.3, so 334.
    resize(static_cast<int>(std::ceil(placed.width() / ratio)),
           static_cast<int>(std::ceil((placed.height() - in.captionHeight) / ratio)));
    move(topLeft.toPoint());
    show();
    raise();
    activateWindow();
    // Key presses go to the focused widget first, so the canvas needs the focus for its adjustment
    // keys to work.
    canvas_->setFocus();
    canvas_->ShowTracker();
}

void CClipView::UpdateCaption() {
    setWindowTitle(QStringLiteral("モニタゾーン設定（クリップ画像Viewer %1倍表示）").arg(canvas_->zoom()));
}

// Shifts the zone from picture to screen coordinates: with the origin at (100, 50), a left edge of
// 16 becomes 116 and a top edge of 16 becomes 66.
ZoneRect CClipView::ScreenZone() const {
    const ZoneRect& zone = canvas_->zone();
    return {origin_.x() + zone.left, origin_.y() + zone.top, origin_.x() + zone.right, origin_.y() + zone.bottom};
}

void CClipView::Command(int id) {
    switch (id) {
    case kCmdZoneOkClose:
    case kCmdZoneOkStart:
        // The main view stores the zone, closes this window and, for 244, starts monitoring.
        notifyOwner_(kNotifyZoneConfirmed, id == kCmdZoneOkStart ? 1 : 0);
        break;
    case kCmdZoom1:
    case kCmdZoom2:
    case kCmdZoom3:
        // Relies on the three zoom ids being consecutive: 251 - 250 + 1 gives zoom 2.
        if (canvas_->SetZoom(id - kCmdZoom1 + 1)) {
            UpdateCaption();
        }
        break;
    case kCmdAdjustGuide:
        if (guide_) {
            guide_->update();
        } else {
            guide_ = new CMzSetGd([this] { notify(kNotifyAdjustGuideClosed); }, this);
            guide_->show();
        }
        break;
    case kCmdCancel:
        close();
        break;
    default:
        break;
    }
}

void CClipView::notify(int id, int /*value*/) {
    if (id == kNotifyAdjustGuideClosed) {
        // The QPointer would clear itself only when the guide is destroyed, which happens after
        // its close event. Clearing it here lets a request in between open a new guide.
        guide_ = nullptr;
    }
}

// A QWidget does not close on Esc by itself, even with the Qt::Dialog flag; that is a feature of
// QDialog.
void CClipView::keyPressEvent(QKeyEvent* event) {
    // Esc closes the viewer the way it closes any dialog (a drag in progress takes it first).
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CClipView::closeEvent(QCloseEvent* event) {
    if (guide_) {
        // Closed explicitly because destroying it as a child would send it no close event. Its
        // callback comes back through notify and clears guide_ before the owner is told.
        guide_->close();
    }
    // Told once, even if the owner closes the window again while handling this.
    if (!closeNotified_) {
        closeNotified_ = true;
        notifyOwner_(kNotifyClipViewerClosed, 0);
    }
    event->accept();
}

} // namespace zanto::zone::ui
