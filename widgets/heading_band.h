// A dialog heading painted as a coloured band with its text centred in white.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace zanto::widgets {

inline constexpr int kHeadingMaxCharacters = 49;

// Fills `band` with `colour` and centres `text` (at most 49 characters) on it in the
// label font.
void PaintHeadingBand(QPainter& painter, const QRect& band, const QString& text, const QColor& colour,
                      const QColor& textColour = Qt::white);

} // namespace zanto::widgets
