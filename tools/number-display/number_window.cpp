#include "number_window.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace zanto::tools {

namespace {

const QColor kFace(250, 250, 250);
const QColor kInk(20, 20, 20);

} // namespace

NumberWindow::NumberWindow(const NumberWindowStyle& style) : widestDigits_(std::max(1, style.widestDigits)) {
    font_.setFamily(style.family);
    font_.setPixelSize(style.pixelSize);
    // Plain greyscale edges: coloured subpixel fringes are not part of a digit.
    font_.setStyleStrategy(QFont::NoSubpixelAntialias);
    setWindowTitle(QStringLiteral("number-display"));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFontMetrics metrics(font_);
    const int margin = style.pixelSize;
    const int width = metrics.horizontalAdvance(QString(widestDigits_, QLatin1Char('8'))) + 2 * margin;
    setFixedSize(width, metrics.height() + margin);
}

void NumberWindow::SetNumber(const QString& number) {
    number_ = number;
    update();
}

QRect NumberWindow::DigitsRect() const {
    const QFontMetrics metrics(font_);
    // The digits sit on one baseline in the middle; every digit fits the box of "8" in
    // height, so the rectangle covers any number of up to widestDigits_ digits.
    const QRect ink = metrics.tightBoundingRect(QString(widestDigits_, QLatin1Char('8')));
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    const int left = (width() - ink.width()) / 2;
    const int pad = std::max(3, metrics.height() / 8);
    return QRect(left - pad, baseline + ink.top() - pad, ink.width() + 2 * pad, ink.height() + 2 * pad);
}

void NumberWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), kFace);
    painter.setFont(font_);
    painter.setPen(kInk);
    const QFontMetrics metrics(font_);
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    const int textWidth = metrics.horizontalAdvance(number_);
    painter.drawText((width() - textWidth) / 2, baseline, number_);
    painter.end();
    if (paintedNumber_ != number_) {
        paintedNumber_ = number_;
        const QRect digits = DigitsRect();
        emit numberPainted(number_, QRect(mapToGlobal(digits.topLeft()), digits.size()));
    }
}

} // namespace zanto::tools
