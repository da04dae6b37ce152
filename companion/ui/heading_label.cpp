/*
 * Paints a label as a filled bar and measures it with the font it paints with, so the size hint
 * fits the text.
 */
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

HeadingLabel::HeadingLabel(const QString& text, QColor band, QWidget* parent) : QLabel(text, parent), band_(band) {
    // Keeps QLabel from treating markup in the text as rich text.
    setTextFormat(Qt::PlainText);
}

QSize HeadingLabel::sizeHint() const {
    const QFontMetrics metrics(LabelFont());
    // Leaves 6 pixels on the left and right and 3 above and below.
    return {metrics.horizontalAdvance(text()) + 12, metrics.height() + 6};
}

void HeadingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), band_);
    painter.setFont(LabelFont());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace zanto::companion
