/*
 * Keeps the last loaded picture in memory and paints it unscaled from the top-left corner over a
 * grey fill, so a null image simply leaves the grey visible.
 */
#include "offline/ui/df_preview.h"

#include <QPainter>

namespace zanto::offline::ui {

DfPreview::DfPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("preview1001"));
}

void DfPreview::ShowFile(const QString& path) {
    image_ = path.isEmpty() ? QImage() : QImage(path);
    update();
}

void DfPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(160, 160, 160));
    if (!image_.isNull()) {
        painter.setClipRect(rect());
        painter.drawImage(QPoint(0, 0), image_);
    }
}

} // namespace zanto::offline::ui
