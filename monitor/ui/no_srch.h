// The main view: the map of the desktop with the monitor zone and the monitor's state,
// the home of the monitor cycle and of the shared-memory blocks, and the window side of
// everything the cycle asks of the user interface.
#pragma once

#include "monitor/monitor_cycle.h"
#include "monitor/monitor_ports.h"
#include "monitor/reader_choice.h"
#include "monitor/settings.h"
#include "monitor/ui/command_enabling.h"
#include "monitor/ui/no_srch_scene.h"
#include "monitor/ui/zone_commands.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace zanto::speech {
struct WavInventory;
}
namespace zanto::platform {
class ScreenSource;
}

namespace zanto::monitor::ui {

// Names of the two shared-memory blocks the view creates (tests use names of their own).
struct SharedBlockNames {
    std::string outputArea;
    std::string speechChannel;
};
SharedBlockNames DefaultSharedBlockNames();

class CNoSrch : public QWidget, public UserPrompt, public MainWindowNotifier, public MonitorView {
    Q_OBJECT
public:
    explicit CNoSrch(SetteiData& settings = Settings(), const SharedBlockNames& blocks = DefaultSharedBlockNames(),
                     QWidget* parent = nullptr);
    ~CNoSrch() override;

    // Where the notifications for the main window go (the main window sets it).
    void setFrameNotifier(std::function<void(int, int)> notifier) { frameNotifier_ = std::move(notifier); }
    // The zone tools; without them the zone commands do nothing.
    void setZoneCommands(ZoneCommands* zone) { zone_ = zone != nullptr ? zone : &noZone_; }

    // The voice-file tools (path search, play test, list check); greyed until installed.
    void setWavTools(std::function<void(int commandId)> run) { wavTools_ = std::move(run); }
    // Takes stock of the WAV directory of the settings again and publishes it to the channel.
    void RescanWavDir();
    const speech::WavInventory& wavInventory() const;
    // The offline tools (viewers, debug window, bitmap write, data-file search); without
    // them the cycle's requests for them do nothing.
    void setTestTools(MonitorTestTools* tools);
    // The digit search on a file: its reading becomes the view's result, and is read aloud.
    void ShowFileReading(const Reading& reading);
    void SpeakReading(const Reading& reading);

    MonitorFlags flags() const;
    bool CommandEnabled(int commandId) const;
    // The reader choices are checked as chosen.
    bool CommandChecked(int commandId) const;
    void Command(int commandId);

    // Notifications from the main window: 154 size changed, 155 stop monitoring, 156 repaint.
    void notify(int id, int argument = 0);

    // The view's close: ends monitoring and a test, closes every companion, releases the
    // capture and the shared blocks.
    void CloseView();

    // What the view shows: its state, and the scene the next paint draws from it.
    NoSrchState SceneState() const;
    NoSrchScene Scene() const;
    // What a screen reader calls the view: its state and, while monitoring, the last number
    // passed on (the rest of what it shows is its accessible description).
    QString AccessibleName() const;
    // The monitor cycle this view drives.
    MonitorCycle& cycle();
    // The screen the cycle reads, shared with the zone tools (one permission, one stream).
    platform::ScreenSource& screen();

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override;
    void Notify(int id, int arg) override;
    void Repaint() override;
    void RefreshCaption() override;
    void CloseZoneGuide() override;
    void WatchChanged() override;
    bool ConfirmZoneOverOwnWindows() override;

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
    void ScreenLost();
    void OpenConditions();
    void OpenLearnedReading();
    void ApplyReaderChoice();
    void ChooseReader(ReaderKind reader);

    struct Parts;
    SetteiData& settings_;
    ViewFontMetrics font_;
    std::function<void(int, int)> frameNotifier_;
    std::function<void(int)> wavTools_;
    NoZoneCommands noZone_;
    ZoneCommands* zone_ = &noZone_;
    std::unique_ptr<Parts> parts_;
    bool firstUpdateDone_ = false;
    bool closed_ = false;
    bool screenMissing_ = false;
    ReaderKind chosenReader_ = ReaderKind::Builtin;
    QTimer watchTimer_;
    QString announcedName_;
};

} // namespace zanto::monitor::ui
