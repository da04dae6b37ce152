/*
 * Draws the tool bar pictures and the program icon with QPainter at fixed pixel positions.
 * ToolbarIcon picks a drawing function by command id and ProgramIcon uses a single one; both paint
 * into a pixmap and return it as an icon. The drawing functions set the pens, brushes and fonts
 * they need and rely on a fresh painter, so they restore nothing. Their coordinates are literal
 * and do not follow the button size constants.
 */
#include "monitor/ui/toolbar_icons.h"

#include "monitor/command_ids.h"
#include "monitor/menu_command_ids.h"
#include "widgets/fonts.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace zanto::monitor::ui {

namespace {

// The pick button is named 「始」 in the zone guide's text: that character is its face.
void DrawZonePick(QPainter& p) {
    QFont font = widgets::GothicFont();
    // A pixel size rather than a point size keeps the character within the 16 pixel high button at
    // any screen resolution setting.
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(192, 0, 0));
    p.drawText(QRect(0, 0, kToolButtonWidth, kToolButtonHeight), Qt::AlignCenter, QStringLiteral("始"));
}

void DrawZoneAdjust(QPainter& p) {
    p.fillRect(3, 3, 12, 10, QColor(208, 208, 208));
    p.setPen(Qt::black);
    p.drawRect(3, 3, 12, 10);
    p.setPen(QColor(0, 0, 192));
    p.drawLine(0, 8, 17, 8);
    p.drawLine(9, 0, 9, 15);
}

void DrawConditions(QPainter& p) {
    p.fillRect(2, 1, 14, 14, Qt::white);
    p.setPen(Qt::black);
    // A one pixel outline covers one pixel more than the size given to drawRect, so 13 x 13 here
    // frames exactly the 14 x 14 area filled above.
    p.drawRect(2, 1, 13, 13);
    p.setPen(QColor(0, 96, 96));
    // Draws three text lines, at y 4, 8 and 12.
    for (int y = 4; y <= 12; y += 4) {
        p.drawLine(4, y, 13, y);
    }
}

void DrawTest(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawEllipse(2, 1, 9, 9);
    p.drawLine(10, 10, 15, 14);
}

void DrawStart(QPainter& p) {
    // Without a pen only the brush paints, so the triangle gets no dark edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 64));
    p.drawPolygon(QPolygon({QPoint(5, 2), QPoint(15, 8), QPoint(5, 14)}));
}

// The closing message calls the stop button 「モニタＸ」: a screen crossed out.
void DrawStop(QPainter& p) {
    p.setPen(Qt::black);
    p.fillRect(2, 2, 14, 10, Qt::white);
    p.drawRect(2, 2, 13, 9);
    p.drawLine(6, 14, 11, 14);
    p.setPen(QPen(QColor(192, 0, 0), 2));
    p.drawLine(4, 3, 14, 11);
    p.drawLine(14, 3, 4, 11);
}

void DrawProgram(QPainter& p) {
    p.fillRect(0, 0, 32, 32, QColor(128, 192, 192));
    p.fillRect(4, 6, 24, 16, Qt::white);
    p.setPen(Qt::red);
    p.drawRect(4, 6, 23, 15);
    p.fillRect(12, 11, 8, 6, QColor(96, 96, 96));
}

} // namespace

QIcon ToolbarIcon(int commandId) {
    QPixmap pixmap(kToolButtonWidth, kToolButtonHeight);
    // A new pixmap's content is undefined, so it must be cleared before drawing; an id with no
    // picture then yields a fully transparent icon.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    switch (commandId) {
    case kCmdZonePick:
        DrawZonePick(painter);
        break;
    case kCmdZoneAdjust:
        DrawZoneAdjust(painter);
        break;
    case kCmdMonitorConditions:
        DrawConditions(painter);
        break;
    case kCmdMonitorTest:
        DrawTest(painter);
        break;
    case kCmdMonitorStart:
        DrawStart(painter);
        break;
    case kCmdMonitorStop:
        DrawStop(painter);
        break;
    default:
        break;
    }
    // Painting ends before the icon takes the pixmap, so it is not copied while a painter is still
    // active on it.
    painter.end();
    return QIcon(pixmap);
}

QIcon ProgramIcon() {
    QPixmap pixmap(32, 32);
    QPainter painter(&pixmap);
    // No clearing is needed first, because the drawing begins by filling the whole 32 x 32 area.
    DrawProgram(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace zanto::monitor::ui
