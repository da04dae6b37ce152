/*
 * Paints a picture with a tracker over it and turns mouse and key input into changes of the zone.
 * zone_ holds picture pixels; the tracker is derived from it by the zoom, except during a drag,
 * when drag_ supplies the rectangle. A press starts a drag, moves update it, and release writes it
 * back to zone_. Mouse points are first turned into physical pixels, the unit in which everything
 * is drawn.
 */
#include "zone/ui/clip_canvas.h"

#include "zone/clip_keys.h"
#include "zone/ui/zone_cursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace zanto::zone::ui {

namespace {

const QColor kBackground(128, 128, 128);

// An inclusive rectangle from a tracker rectangle (normalised for drawing).
QRect Inclusive(const ZoneRect& rect) {
    const ZoneRect r = Normalised(rect);
    return {QPoint(r.left, r.top), QPoint(r.right, r.bottom)};
}

} // namespace

ClipCanvas::ClipCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves with no button held would not arrive and the handle cursor could not
    // change.
    setMouseTracking(true);
    // Qt skips clearing the background, so paintEvent must fill the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClipCanvas::SetPicture(const std::uint8_t* rgbRows, int width, int height, const ZoneRect& zone) {
    picture_ = QImage(width, height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // QImage pads its rows to four bytes while the source rows are tight, so they are copied one
    // by one: width 5 has 15 bytes against a stride of 16.
    for (int y = 0; y < height; ++y) {
        std::memcpy(picture_.scanLine(y), rgbRows + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    zone_ = zone;
    update();
}

void ClipCanvas::ShowTracker() {
    trackerShown_ = true;
    update();
}

bool ClipCanvas::SetZoom(int zoom) {
    if (zoom == zoom_) {
        return false;
    }
    zoom_ = zoom;
    update();
    return true;
}

ZoneRect ClipCanvas::trackerRect() const {
    return drag_ ? drag_->current() : TrackerRect(zone_, zoom_);
}

QPoint ClipCanvas::PhysicalPoint(const QMouseEvent& event) const {
    const QPointF point = event.position() * devicePixelRatioF();
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

void ClipCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    // Everything below is in physical pixels.
    painter.scale(1.0 / ratio, 1.0 / ratio);
    painter.fillRect(QRect(QPoint(0, 0), (QSizeF(size()) * ratio).toSize()), kBackground);
    painter.drawImage(QRect(0, 0, picture_.width() * zoom_, picture_.height() * zoom_), picture_);
    if (!trackerShown_) {
        return;
    }
    // Black with a white rim, so the tracker shows on dark and on light pictures alike.
    const ZoneRect tracker = trackerRect();
    const QRect line = Inclusive(tracker);
    painter.setBrush(Qt::NoBrush);
    // Width 0 is a cosmetic pen, one device pixel whatever the painter's scale.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(line.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(line);
    for (const QRect& square : HandleSquares(tracker)) {
        painter.fillRect(square.adjusted(-1, -1, 1, 1), Qt::white);
        painter.fillRect(square, Qt::black);
    }
}

void ClipCanvas::mousePressEvent(QMouseEvent* event) {
    if (drag_ && event->button() == Qt::RightButton) {
        CancelDrag();
        return;
    }
    if (event->button() != Qt::LeftButton || !trackerShown_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = PhysicalPoint(*event);
    const ZoneRect tracker = TrackerRect(zone_, zoom_);
    const TrackerHit hit = HitTracker(tracker, point);
    if (hit != TrackerHit::None) {
        drag_.emplace(tracker, hit, point);
    }
    update();
}

void ClipCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = PhysicalPoint(*event);
    if (drag_) {
        drag_->MoveTo(point);
        update();
        return;
    }
    if (!trackerShown_) {
        return;
    }
    // 1 is on a handle point, 2 is off; remembering the state limits cursor calls to the moments
    // it changes.
    const int onHandle = OnHandlePoint(TrackerRect(zone_, zoom_), point) ? 1 : 2;
    if (onHandle != onHandle_) {
        onHandle_ = onHandle;
        if (onHandle_ == 1) {
            setCursor(MoveCursor());
        } else {
            unsetCursor();
        }
    }
}

void ClipCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !drag_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release may lie beyond the last move, so it counts as a move too.
    drag_->MoveTo(PhysicalPoint(*event));
    // A click without movement leaves zone_ untouched.
    if (drag_->Changed()) {
        zone_ = ZoneFromTracker(drag_->current(), zoom_);
    }
    drag_.reset();
    update();
}

void ClipCanvas::keyPressEvent(QKeyEvent* event) {
    if (drag_ && event->key() == Qt::Key_Escape) {
        CancelDrag();
        return;
    }
    const std::optional<ZoneKey> key = ZoneKeyFromQt(event->key());
    // Other keys go to the base class, which ignores them so that the parent can have them.
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    ApplyZoneKey(zone_, *key, (event->modifiers() & Qt::ControlModifier) != 0, picture_.width(), picture_.height());
    update();
}

void ClipCanvas::CancelDrag() {
    // The drag has not written zone_, so dropping it brings back the rectangle derived from zone_.
    drag_.reset();
    update();
}

} // namespace zanto::zone::ui
