/*
 * Shows the picture of one viewer slot in a top-level window. The window takes its slot number
 * once, at construction, and its canvas then reads the picture and the zoom from that slot at each
 * repaint, so the slots must outlive the window. Closing runs through a single flag, so the main
 * view is notified once at most, and not at all when the window is closed quietly.
 */
#include "offline/ui/image_viewer.h"

#include "widgets/accessible_window.h"
#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace zanto::offline::ui {

namespace {

constexpr int kPageSteps = 10;

void SetUpScrollBar(QScrollBar* bar, int maximum) {
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(kPageSteps);
    bar->setValue(0);
}

} // namespace

CGazoView::CGazoView(ViewerSlots& viewerSlots, OfflineNotified& notified, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      slots_(viewerSlots), notified_(notified), slot_(viewerSlots.lastOpenedSlot()) {
    setObjectName(QStringLiteral("CGazoView"));
    widgets::ExposeAsWindow(this);
    // Closing destroys the window, so whoever keeps a pointer to it needs one that clears itself,
    // such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(widgets::MakeLayoutFont(9));
    ViewerSlot& slot = slots_.slot(slot_);
    slot.zoom = 1.0;

    auto* menus = new QMenuBar(this);
    QAction* close = menus->addAction(QStringLiteral("クローズ(&X)"));
    close->setData(kCmdClose);
    connect(close, &QAction::triggered, this, &CGazoView::CloseByCommand);
    canvas_ = new ViewerCanvas(slot, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addWidget(canvas_);

    setWindowTitle(QString::fromStdString(ViewerCaption(slot)));
    // The margins apply within fixed limits: a 640 by 480 picture gives 680 by 540, while 100 by
    // 80 gives 140 by 140, raised to 240 by 160.
    const int width = std::clamp(slot.picture.width + 40, 240, 900);
    const int height = std::clamp(slot.picture.height + 60, 160, 700);
    resize(width, height);
    // Side by side with the debug window, which takes the screen's top-left corner, and
    // cascaded so that no viewer hides another.
    move(560 + 24 * slot_, 24 * slot_);
    show();
}

void CGazoView::CloseByCommand() {
    if (closing_) {
        return;
    }
    // Set before close(), because closeEvent would otherwise send the notification a second time.
    closing_ = true;
    notified_.notify(kNotifyViewerClosed, slot_);
    close();
}

void CGazoView::CloseQuietly() {
    closing_ = true;
    close();
}

void CGazoView::closeEvent(QCloseEvent* event) {
    // The window has no close box; a close from outside (the window manager) is taken as
    // the close command, so the slot is always released.
    if (!closing_) {
        closing_ = true;
        notified_.notify(kNotifyViewerClosed, slot_);
    }
    event->accept();
}

ViewerCanvas::ViewerCanvas(const ViewerSlot& slot, QWidget* parent) : QAbstractScrollArea(parent), slot_(slot) {
    setObjectName(QStringLiteral("viewerCanvas"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetUpScrollBar(horizontalScrollBar(), ViewerScrollMaximum(slot.picture.width));
    SetUpScrollBar(verticalScrollBar(), ViewerScrollMaximum(slot.picture.height));
}

// The bars count steps, not pixels, so the whole viewport is repainted instead of being shifted by
// the deltas.
void ViewerCanvas::scrollContentsBy(int, int) {
    viewport()->update();
}

void ViewerCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const BgrImage& picture = slot_.picture;
    if (picture.width < 1 || picture.height < 1) {
        return;
    }
    // QImage wraps the slot's pixels without copying them, so they must stay in place until
    // drawImage returns.
    const QImage image(picture.pixels.data(), picture.width, picture.height, picture.rowBytes, QImage::Format_BGR888);
    const double zoom = slot_.zoom;
    // At zoom 1 a horizontal value of 3 puts the picture's left edge at -48, three steps of 16
    // pixels.
    const QRectF target(-kViewerScrollPixels * horizontalScrollBar()->value() * zoom,
                        -kViewerScrollPixels * verticalScrollBar()->value() * zoom, picture.width * zoom,
                        picture.height * zoom);
    painter.drawImage(target, image);
}

} // namespace zanto::offline::ui
