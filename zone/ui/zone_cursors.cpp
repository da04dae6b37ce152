/*
 * Draws two cursors in code on transparent square pixmaps. Both combine black and white so that
 * they stand out on any background, and each hot spot must match the coordinates of the shape
 * drawn.
 */
#include "zone/ui/zone_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace zanto::zone::ui {

namespace {

constexpr int kCursorSide = 32;

QPixmap BlankCursorPixmap() {
    QPixmap pixmap(kCursorSide, kCursorSide);
    // A new QPixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A line drawn black on a white outline, so the cursor shows on dark and light pictures.
void OutlinedLine(QPainter& painter, QPoint from, QPoint to) {
    // Grows the line by one pixel on each side for the outline: (15, 1) to (15, 12) gives a white
    // area from (14, 0) to (16, 13) under the black one.
    painter.fillRect(QRect(from, to).normalized().adjusted(-1, -1, 1, 1), Qt::white);
    painter.fillRect(QRect(from, to).normalized(), Qt::black);
}

} // namespace

QCursor CrossHairCursor() {
    QPixmap pixmap = BlankCursorPixmap();
    QPainter painter(&pixmap);
    // The gap keeps the pixel under the hot spot visible.
    OutlinedLine(painter, {15, 1}, {15, 12});
    // Mirrors the first arm about 15: 1 and 12 become 29 and 18. The outlines end at 13 and start
    // again at 17, which leaves 14 to 16 free of them.
    OutlinedLine(painter, {15, 18}, {15, 29});
    OutlinedLine(painter, {1, 15}, {12, 15});
    OutlinedLine(painter, {18, 15}, {29, 15});
    painter.fillRect(QRect(15, 15, 1, 1), Qt::black);
    // Painting has to be finished before the pixmap is handed to the cursor.
    painter.end();
    return QCursor(pixmap, 15, 15);
}

QCursor MoveCursor() {
    QPixmap pixmap = BlankCursorPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The arrow, tip at (1, 1).
    const QPolygon arrow(
        {QPoint(1, 1), QPoint(1, 17), QPoint(5, 13), QPoint(8, 20), QPoint(10, 19), QPoint(7, 12), QPoint(12, 12)});
    painter.drawPolygon(arrow);
    // The four-way arrow, centred at (22, 22).
    const QPolygon cross({QPoint(22, 13), QPoint(25, 16), QPoint(23, 16), QPoint(23, 21), QPoint(28, 21),
                          QPoint(28, 19), QPoint(31, 22), QPoint(28, 25), QPoint(28, 23), QPoint(23, 23),
                          QPoint(23, 28), QPoint(25, 28), QPoint(22, 31), QPoint(19, 28), QPoint(21, 28),
                          QPoint(21, 23), QPoint(16, 23), QPoint(16, 25), QPoint(13, 22), QPoint(16, 19),
                          QPoint(16, 21), QPoint(21, 21), QPoint(21, 16), QPoint(19, 16)});
    // Colours are the reverse of the arrow's, black inside a white edge, which tells the two
    // shapes apart.
    painter.setBrush(Qt::black);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPolygon(cross);
    painter.end();
    return QCursor(pixmap, 1, 1);
}

} // namespace zanto::zone::ui
