// Where the main window starts and where its two child windows lie inside it.
#pragma once

#include <QRect>
#include <QSize>

namespace zanto::monitor::ui {

// Character metrics of the 12-point layout font: average width and L12 = line height × 1.2.
struct LayoutMetrics {
    int averageWidth = 0;
    int pitch = 0;
};

struct StoredWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The stored size when it is positive and fits in half the screen, else 32 × 12 layout characters;
// the stored position when it lies on the screen and is not (0, 0), else centred on it.
// `screen` is the primary screen's rectangle on the desktop.
QRect StartGeometry(const StoredWindow& stored, const QRect& screen, const LayoutMetrics& metrics);

struct ChildPlacement {
    QRect mainView;
    QRect helpView;
};

// Both child frames inside the child area (`area` = its client size, `frameWidth` = its
// border): the main view at the top left, the help view offset behind it.
ChildPlacement PlaceChildFrames(QSize area, int frameWidth, const LayoutMetrics& metrics);

} // namespace zanto::monitor::ui
