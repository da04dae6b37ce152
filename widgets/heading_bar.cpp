#include "widgets/heading_bar.h"

#include "widgets/fonts.h"
#include "widgets/heading_band.h"

#include <QFontMetrics>
#include <QPainter>

namespace zanto::widgets {

HeadingBar::HeadingBar(const QString& text, const QColor& colour, QWidget* parent)
    : QLabel(text, parent), colour_(colour) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HeadingBar::sizeHint() const {
    const QFontMetrics metrics(LabelFont());
    return {metrics.horizontalAdvance(text().left(kHeadingMaxCharacters)) + 16, metrics.height() + 6};
}

// Never narrower than the text, or a tight layout clips the band's words.
QSize HeadingBar::minimumSizeHint() const {
    return sizeHint();
}

void HeadingBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintHeadingBand(painter, rect(), text(), colour_);
}

} // namespace zanto::widgets
