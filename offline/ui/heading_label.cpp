/*
 * Paints a dialog heading as one band and asks for a size measured from the label font, so the
 * whole text fits.
 */
#include "offline/ui/heading_label.h"

#include "monitor/ui/heading_band.h"
#include "monitor/ui/layout_font.h"

#include <QFontMetrics>
#include <QPainter>

namespace zanto::offline::ui {

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAccessibleName(text);
    setMinimumSize(sizeHint());
}

QSize HeadingLabel::sizeHint() const {
    const QFontMetrics metrics(monitor::ui::LabelFont());
    // The extra pixels are margin: a text 100 pixels wide asks for 116.
    return {metrics.horizontalAdvance(text_) + 16, metrics.height() + 6};
}

void HeadingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    monitor::ui::PaintHeadingBand(painter, rect(), text_, QColor(0, 64, 64));
}

} // namespace zanto::offline::ui
