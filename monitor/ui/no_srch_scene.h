// What the main view paints, worked out apart from painting: the caption, the background,
// the desktop map with its monitors and the zone, and the texts with their colours.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace zanto::monitor::ui {

// Metrics of the 9-point layout font: average character width and line height.
struct ViewFontMetrics {
    int averageWidth = 0;
    int lineHeight = 0;
};

// A rectangle given by its corners, right and bottom exclusive (as a GDI rectangle is drawn).
struct MapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SceneText {
    QPoint topLeft;
    QString text;
    QColor colour;
    int maxWidth = 0; // > 0: the text is cut to this width with an ellipsis
};

struct NoSrchState {
    bool monitoring = false;
    bool testing = false;
    int companionErrorCount = 0;
    int wavReady = 0;
    int digitCount = 0;
    int outputKind = 0;
    QString wavDir;
    QRect zone;         // left, top, right, bottom inclusive, as stored
    QString readerText; // which reader monitoring uses, and why not the chosen one
    QString watchText;  // while monitoring: the last number passed on, an unreadable picture
};

struct NoSrchScene {
    QColor background;
    std::vector<MapRect> monitors; // filled white, outlined black
    MapRect firstMonitorOutline;   // outlined again in red
    bool hasMonitors = false;
    MapRect zone;
    std::vector<SceneText> texts;
};

QString NoSrchCaption(bool monitoring, bool testing);

// Maps the virtual desktop into the client area, above the reader and watch lines. `monitors`
// are the monitor areas in screen coordinates (QRect, inclusive right/bottom); the first is
// the one outlined in red.
class DesktopMap {
public:
    DesktopMap(QSize client, const ViewFontMetrics& font, const QRect& virtualDesktop);
    QPoint Map(int x, int y) const;
    double scale() const { return scale_; }

private:
    QPoint origin_;
    QPoint virtualTopLeft_;
    double scale_ = 0;
};

NoSrchScene BuildNoSrchScene(QSize client, const ViewFontMetrics& font, const QRect& virtualDesktop,
                             const std::vector<QRect>& monitors, const NoSrchState& state);

} // namespace zanto::monitor::ui
