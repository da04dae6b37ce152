/*
 * Turns point sizes into pixel-sized fonts, asking the primary screen for its resolution when the
 * caller gives none.
 */
#include "widgets/fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace zanto::widgets {

QFont GothicFont() {
    return QFont(QStringLiteral("IPAGothic"));
}

QFont MakeLayoutFont(int points, int dotsPerInchY) {
    QFont font = GothicFont();
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // Adding half of 72 rounds to nearest: 10 points at 96 dpi is 996 / 72 = 13 pixels.
    font.setPixelSize((points * dotsPerInchY + 36) / 72);
    return font;
}

QFont MakeLayoutFont(int points) {
    int dotsPerInch = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dotsPerInch = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    }
    return MakeLayoutFont(points, dotsPerInch);
}

QFont LabelFont() {
    return MakeLayoutFont(10);
}

} // namespace zanto::widgets
