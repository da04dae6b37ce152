#include "companion/ui/heading_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace zanto::companion {

QFont LabelFont() {
    QFont font(QStringLiteral("IPAGothic"), 10);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

HeadingLabel::HeadingLabel(const QString& text, QColor band, QWidget* parent)
    : QWidget(parent), text_(text), band_(band) {
    setAccessibleName(text);
}

QSize HeadingLabel::sizeHint() const {
    const QFontMetrics metrics(LabelFont());
    return {metrics.horizontalAdvance(text_) + 12, metrics.height() + 6};
}

void HeadingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), band_);
    painter.setFont(LabelFont());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace zanto::companion
