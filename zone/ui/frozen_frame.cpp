/*
 * Paints a still picture over the whole window, with an optional title band on top, and converts
 * window points back to picture pixels. The picture is stretched to the window's size, and
 * PicturePoint undoes that same stretch, so the two must stay in step.
 */
#include "zone/ui/frozen_frame.h"

#include "zone/ui/zone_cursors.h"

#include <QPainter>
#include <cmath>

namespace zanto::zone::ui {

FrozenFrame::FrozenFrame(QImage picture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), picture_(std::move(picture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt then skips erasing the background, which holds only as long as paintEvent fills the whole
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("ゾーン始点指定"));
    setCursor(CrossHairCursor());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QPoint FrozenFrame::PicturePoint(QPointF local) const {
    // Guards the divisions below against a window without an area.
    if (width() <= 0 || height() <= 0) {
        return local.toPoint();
    }
    const double x = local.x() * picture_.width() / width();
    const double y = local.y() * picture_.height() / height();
    // Floor keeps a point just outside the left edge outside: -0.5 becomes -1, where a plain cast
    // would give 0.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

void FrozenFrame::ShowPickTitle(const QString& title) {
    pickTitle_ = title;
    setWindowTitle(title);
    update();
}

void FrozenFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
    if (pickTitle_.isEmpty()) {
        return;
    }
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int margin = metrics.height() / 2;
    QRect band(0, 0, metrics.horizontalAdvance(pickTitle_) + 2 * margin, metrics.height() + margin);
    band.moveCenter(QPoint(width() / 2, band.height() / 2));
    painter.fillRect(band, QColor(0, 64, 64));
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, pickTitle_);
}

} // namespace zanto::zone::ui
