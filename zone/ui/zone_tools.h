// The zone commands of the main view: the pick with the mouse (pointer grab, cross-hair,
// Ctrl, titles, timer 137), the re-adjustment of the stored zone, the capture and hand-over
// to the clip viewer, the zone guide, and the notifications 139, 140 and 242.
#pragma once

#include "monitor/settings.h"
#include "monitor/zone_commands.h"
#include "zone/ui/clip_view.h"
#include "zone/ui/frozen_frame.h"
#include "zone/ui/zone_guides.h"
#include "zone/zone_pick.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMouseEvent;
class QWidget;

namespace zanto::platform {
class ScreenSource;
class StillPicture;
struct ScreenArea;
} // namespace zanto::platform

namespace zanto::zone::ui {

inline constexpr int kNotifyZoneGuideClosed = 242;
inline constexpr int kClipViewerDelayMs = 500;

// What the zone tools need of the main view besides its widget.
struct ZoneHost {
    std::function<bool()> monitoring;
    std::function<bool()> testing;
    std::function<void()> startMonitoring; // command 210
};

class ZoneTools final : public QObject, public monitor::ZoneCommands {
    Q_OBJECT
public:
    // `view` is the main view: the pick runs on it and the windows belong to it. The picks
    // read `screen`, the monitor's own (one permission for both). The zone is stored into
    // `settings` and written to `settingsPath` at zone OK.
    ZoneTools(QWidget* view, platform::ScreenSource& screen, monitor::SetteiData& settings, ZoneHost host,
              std::string settingsPath);
    ~ZoneTools() override;

    void BeginPick() override;
    void AdjustZone() override;
    void ShowGuide() override;
    void CloseGuide() override;
    bool ConfirmZoneOverOwnWindows() override;

    // Notifications to the main view from the clip viewer (139, 140) and the guide (242).
    void notify(int id, int value = 0);

    // Capture around the candidate and open the clip viewer; false when refused.
    bool OpenClipViewer();

    const ZonePicker& picker() const { return picker_; }
    CClipView* clipViewer() const { return viewer_; }
    CZoneSetGD* guide() const { return guide_; }
    // The window a pick in a Wayland session is made on, while it is open.
    FrozenFrame* frozenFrame() const { return frozen_; }
    bool clipTimerActive() const { return clipTimer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint ViewOriginPhysical() const;
    QPoint ClientPhysical(QPointF globalLogical) const;
    void EndGrab();
    void Tell(const ZoneMessage& message);
    void ShowStatusTitle();
    void ShowPickTitle(const QString& title);
    void CtrlDown();
    bool ZoneOverOwnWindows(const std::vector<const QWidget*>& leftOut);
    bool ScreenUnreadable();
    bool BeginFrozenPick(const platform::ScreenArea& monitor);
    QRect ZoneDesktop();
    QPoint PickPoint(const QMouseEvent& mouse) const;

    QWidget* view_;
    platform::ScreenSource& screen_;
    monitor::SetteiData& settings_;
    ZoneHost host_;
    std::string settingsPath_;
    ZonePicker picker_;
    ZoneCandidate candidate_;
    QTimer clipTimer_; // timer 137
    QPointer<CClipView> viewer_;
    QPointer<CZoneSetGD> guide_;
    std::vector<std::uint8_t> picture_;
    QPointer<FrozenFrame> frozen_;
    std::unique_ptr<platform::StillPicture> frozenPicture_; // the frame the pick is made on
    bool viewTracked_ = false;
    QString frameTitle_; // the main window's title before the pick showed its own there
};

} // namespace zanto::zone::ui
