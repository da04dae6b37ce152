#include "monitor/ui/heading_bar.h"

#include "monitor/ui/heading_band.h"
#include "monitor/ui/layout_font.h"

#include <QFontMetrics>
#include <QPainter>

namespace zanto::monitor::ui {

HeadingBar::HeadingBar(const QString& text, const QColor& colour, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
    // Never narrower than the text, or a tight layout clips the band's words.
    setMinimumSize(sizeHint());
}

QSize HeadingBar::sizeHint() const {
    const QFontMetrics metrics(LabelFont());
    return {metrics.horizontalAdvance(text_.left(kHeadingMaxCharacters)) + 16, metrics.height() + 6};
}

void HeadingBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintHeadingBand(painter, rect(), text_, colour_);
}

} // namespace zanto::monitor::ui
