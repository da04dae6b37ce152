/*
 * Draws a white Z on a dark square at 16 and 32 pixels and returns both in one icon, so neither
 * size is scaled from the other.
 */
#include "companion/ui/call_icon.h"

#include "widgets/fonts.h"

#include <QPainter>
#include <QPixmap>

namespace zanto::companion {

QIcon CallIcon() {
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(0, 48, 48));
        QPainter painter(&pixmap);
        QFont font = widgets::GothicFont();
        font.setPixelSize(side * 3 / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z"));
        // Ends painting before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zanto::companion
