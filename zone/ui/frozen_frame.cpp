#include "zone/ui/frozen_frame.h"

#include "zone/ui/zone_cursors.h"

#include <QPainter>
#include <cmath>

namespace zanto::zone::ui {

FrozenFrame::FrozenFrame(QImage picture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), picture_(std::move(picture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("ゾーン始点指定"));
    setCursor(CrossHairCursor());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QPoint FrozenFrame::PicturePoint(QPointF local) const {
    if (width() <= 0 || height() <= 0) {
        return local.toPoint();
    }
    const double x = local.x() * picture_.width() / width();
    const double y = local.y() * picture_.height() / height();
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

void FrozenFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
}

} // namespace zanto::zone::ui
