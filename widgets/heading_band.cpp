/*
 * Fills a band and centres one line of text on it, leaving the painter's state as it found it.
 */
#include "widgets/heading_band.h"

#include "widgets/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace zanto::widgets {

void PaintHeadingBand(QPainter& painter, const QRect& band, const QString& text, const QColor& colour,
                      const QColor& textColour) {
    painter.save();
    painter.fillRect(band, colour);
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    // Cut before measuring, so the centring fits what is drawn.
    const QString shown = text.left(kHeadingMaxCharacters);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int textHeight = metrics.height() + metrics.leading();
    const int x = band.left() + (band.width() - textWidth) / 2;
    const int y = band.top() + (band.height() - textHeight) / 2;
    painter.setFont(font);
    painter.setPen(textColour);
    // drawText wants the baseline, not the top of the text, so the ascent is added.
    painter.drawText(QPoint(x, y + metrics.ascent()), shown);
    painter.restore();
}

} // namespace zanto::widgets
