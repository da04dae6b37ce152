// Where the clip viewer opens: large enough for the picture with a quarter to spare, at
// the centre of the main window, pulled back when it would run past the screen's edge.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zanto::zone {

struct PlacementInput {
    QSize current;        // the window's size before placement (caption bar included)
    int captureWidth = 0; // W
    int captureHeight = 0;
    int captionHeight = 0;
    QPoint mainCentre;   // centre of the main window's rectangle
    QSize primaryScreen; // size of the primary screen
    QSize virtualDesktop;
};

// The window's rectangle (position and size, caption bar included).
QRect PlaceClipViewer(const PlacementInput& in);

} // namespace zanto::zone
