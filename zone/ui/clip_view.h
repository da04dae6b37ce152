// The clip viewer: a modeless window owned by the main view that shows the picture
// captured around a candidate zone with the tracker on it, places itself near the main
// window, and confirms (140) or drops the zone; it reports its closing with 139.
#pragma once

#include "zone/ui/zone_guides.h"
#include "zone/zone_rect.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QMenuBar;

namespace zanto::zone::ui {

class ClipCanvas;

// Ids of the viewer's menu commands and notifications.
inline constexpr int kCmdZoneOkClose = 141;
inline constexpr int kCmdZoneOkStart = 244;
inline constexpr int kCmdZoom1 = 250;
inline constexpr int kCmdZoom2 = 251;
inline constexpr int kCmdZoom3 = 252;
inline constexpr int kCmdAdjustGuide = 149;
inline constexpr int kCmdCancel = 142;
inline constexpr int kNotifyClipViewerClosed = 139;
inline constexpr int kNotifyZoneConfirmed = 140;
inline constexpr int kNotifyAdjustGuideClosed = 240;

class CClipView final : public QWidget {
    Q_OBJECT
public:
    // `notifyOwner(id, value)` delivers 139 and 140 to the main view, synchronously.
    CClipView(std::function<void(int, int)> notifyOwner, QWidget* owner);

    // The hand-over from the main view: the picture (captureWidth × captureHeight RGB rows,
    // read here only), the zone relative to it and the screen position of its top-left pixel.
    void HandOver(const std::uint8_t* picture, int captureWidth, int captureHeight, const ZoneRect& zone,
                  QPoint origin);
    // Sizes and places the window near `mainWindow` (a frame rectangle in logical pixels),
    // shows it and its tracker.
    void PlaceAndShow(const QRect& mainWindow);

    void Command(int id);
    void notify(int id, int value = 0);

    // The zone in screen coordinates (x0 + left, y0 + top, x0 + right, y0 + bottom).
    ZoneRect ScreenZone() const;
    ClipCanvas& canvas() const { return *canvas_; }
    QAction* action(int id) const;
    CMzSetGd* guide() const { return guide_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void UpdateCaption();

    std::function<void(int, int)> notifyOwner_;
    ClipCanvas* canvas_ = nullptr;
    QPoint origin_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
    QPointer<CMzSetGd> guide_;
    bool closeNotified_ = false;
    QMenuBar* menuBar_ = nullptr;
    std::map<int, QAction*> actions_;
};

} // namespace zanto::zone::ui
