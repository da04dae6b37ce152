// The client area of the clip viewer: the captured picture enlarged by the zoom, the
// tracker on the zone, handle drags and the adjustment keys. It works in physical pixels,
// so one picture pixel is zoom × zoom screen pixels under any Qt scale factor.
#pragma once

#include "zone/clip_tracker.h"
#include "zone/zone_rect.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace zanto::zone::ui {

class ClipCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit ClipCanvas(QWidget* parent);

    // The picture as RGB rows (width × 3 bytes per row) and the zone in it.
    void SetPicture(const std::uint8_t* rgbRows, int width, int height, const ZoneRect& zone);
    void ShowTracker();

    // True when the zoom changed (and a redraw follows).
    bool SetZoom(int zoom);
    int zoom() const { return zoom_; }
    const QImage& picture() const { return picture_; }
    const ZoneRect& zone() const { return zone_; }
    // 1 while the mouse is on a handle point of the tracker, else 2.
    int onHandle() const { return onHandle_; }
    // The tracker's rectangle as drawn now (during a drag: the dragged one).
    ZoneRect trackerRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint PhysicalPoint(const QMouseEvent& event) const;
    void CancelDrag();

    QImage picture_;
    ZoneRect zone_;
    int zoom_ = 1;
    bool trackerShown_ = false;
    int onHandle_ = 2;
    std::optional<TrackerDrag> drag_;
};

} // namespace zanto::zone::ui
