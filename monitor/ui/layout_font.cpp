/*
 * Makes the fixed-pitch font in pixels and measures it; the one-argument form looks up the
 * resolution and passes it on.
 */
#include "monitor/ui/layout_font.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace zanto::monitor::ui {

QFont MakeLayoutFont(int points, int dotsPerInchY) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // Adding 36, half the divisor, rounds to nearest: 10 points at 96 dpi give 996 / 72 = 13.
    font.setPixelSize((points * dotsPerInchY + 36) / 72);
    return font;
}

QFont MakeLayoutFont(int points) {
    // Stays in force when there is no primary screen.
    int dotsPerInch = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dotsPerInch = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    }
    return MakeLayoutFont(points, dotsPerInch);
}

ViewFontMetrics MeasureFont(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

QFont LabelFont() {
    return MakeLayoutFont(10);
}

} // namespace zanto::monitor::ui
