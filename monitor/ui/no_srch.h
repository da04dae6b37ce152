// The main view: the map of the desktop with the monitor zone and the monitor's state, the
// window side of everything the session's cycle asks of the user interface, and the router
// of the main window's commands to the session and the tools.
#pragma once

#include "monitor/monitor_session.h"
#include "monitor/ui/command_enabling.h"
#include "monitor/ui/no_srch_scene.h"
#include "monitor/zone_commands.h"
#include "prompt/user_prompt.h"

#include <QTimer>
#include <QWidget>
#include <functional>

namespace zanto::monitor::ui {

class CNoSrch : public QWidget, public SessionWindow {
    Q_OBJECT
public:
    // Attaches to `session`, which must outlive the view.
    explicit CNoSrch(MonitorSession& session, QWidget* parent = nullptr);
    ~CNoSrch() override;

    // Where the notifications for the main window go (the main window sets it).
    void setFrameNotifier(std::function<void(int, int)> notifier) { frameNotifier_ = std::move(notifier); }
    // The zone tools; without them the zone commands do nothing.
    void setZoneCommands(ZoneCommands* zone) { zone_ = zone != nullptr ? zone : &noZone_; }

    // The voice-file tools (path search, play test, list check); greyed until installed.
    void setWavTools(std::function<void(int commandId)> run) { wavTools_ = std::move(run); }

    MonitorFlags flags() const;
    bool CommandEnabled(int commandId) const;
    // The reader choices are checked as chosen.
    bool CommandChecked(int commandId) const;
    void Command(int commandId);

    // Notifications from the main window: 154 size changed, 155 stop monitoring, 156 repaint.
    void notify(int id, int argument = 0);

    // The view's close: closes the session (monitoring, companions, capture, shared blocks).
    void CloseView();

    // What the view shows: its state, and the scene the next paint draws from it.
    NoSrchState SceneState() const;
    NoSrchScene Scene() const;
    // What a screen reader calls the view: its state and, while monitoring, the last number
    // passed on (the rest of what it shows is its accessible description).
    QString AccessibleName() const;

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override;
    void NotifyMainWindow(int id, int arg) override;
    void Repaint() override;
    void RefreshCaption() override;
    void CloseZoneGuide() override;
    void WatchChanged() override;
    bool ConfirmZoneOverOwnWindows() override;
    void SetWindowText(const QString& text) override;

signals:
    void placementRequested();
    void stateChanged();
    // The watch line's text may have changed (a reading, an unread picture, a second gone).
    void watchChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FirstUpdate();
    void OpenConditions();
    void OpenLearnedReading();
    // The reader's line may be cut at the view's width: the whole of it on hovering.
    void ShowReaderTip();

    MonitorSession& session_;
    SetteiData& settings_;
    ViewFontMetrics font_;
    std::function<void(int, int)> frameNotifier_;
    std::function<void(int)> wavTools_;
    NoZoneCommands noZone_;
    ZoneCommands* zone_ = &noZone_;
    bool firstUpdateDone_ = false;
    QTimer watchTimer_;
    QString announcedName_;
};

} // namespace zanto::monitor::ui
