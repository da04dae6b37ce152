// The monitoring program's working parts, apart from its windows: the result outputs and the
// shared blocks, the voice side, the screen, the keyboard, the readers and the monitor cycle.
// The main view attaches to it to answer prompts and to show what it does.
#pragma once

#include "monitor/monitor_cycle.h"
#include "monitor/monitor_ports.h"
#include "monitor/reader_choice.h"
#include "monitor/settings.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace zanto::platform {
class ScreenSource;
class WavPlayer;
} // namespace zanto::platform
namespace zanto::speech {
struct WavInventory;
}

namespace zanto::monitor {

class EngineRecognizer;
struct ReaderStatus;

// Names of the two shared-memory blocks the session creates (tests use names of their own).
struct SharedBlockNames {
    std::string outputArea;
    std::string speechChannel;
};
SharedBlockNames DefaultSharedBlockNames();

// Where the session's screen and players come from. The program passes the system's own;
// only code that builds a session can pass others.
struct SessionDevices {
    std::function<std::unique_ptr<platform::ScreenSource>()> openScreen;
    std::function<std::unique_ptr<platform::WavPlayer>()> createPlayer;
};
// The session's screen (X11 capture or the desktop portal) and the sound server's player.
SessionDevices SystemDevices();

// The window side of the session: the main view.
class SessionWindow : public UserPrompt, public MainWindowNotifier, public MonitorView {
public:
    // A voice file could not be opened: the view's window text says which.
    virtual void SetWindowText(const QString& text) = 0;
};

class MonitorSession : public QObject {
    Q_OBJECT
public:
    // Creates the shared blocks and opens the screen (asked for permission only when a run or
    // a pick first needs it). A block that another user holds is told once, after start.
    MonitorSession(SetteiData& settings, SessionDevices devices,
                   const SharedBlockNames& blocks = DefaultSharedBlockNames());
    ~MonitorSession() override;

    // The window that answers prompts and shows the state; until one is attached notices are
    // taken as read, questions as declined, and repaints go nowhere. Detaching also drops
    // the offline tools, whose windows belong to the window.
    void Attach(SessionWindow* window);
    void Detach();

    // The main view is first shown: takes stock of the voice set and tells when this
    // session's screen cannot be read at all.
    void Begin();
    // Ends monitoring and a test, closes every companion, releases the capture and the shared
    // blocks. Nothing runs after it.
    void Close();

    SetteiData& settings() { return settings_; }
    MonitorCycle& cycle();
    // The screen the cycle reads, shared with the zone tools (one permission, one stream).
    platform::ScreenSource& screen();
    // A player of the session's kind, for a tool that plays on its own.
    std::unique_ptr<platform::WavPlayer> CreatePlayer() const;
    // Asks the attached window's user (tools that belong to the session ask through it).
    UserPrompt& prompt();
    // The rule-based reader, which the reading lesson compares with.
    EngineRecognizer& rules();

    // Takes stock of the WAV directory of the settings again and publishes it to the channel.
    void RescanWavDir();
    const speech::WavInventory& wavInventory() const;
    // The companion's error count in the speech channel (0 without a channel).
    int CompanionErrorCount() const;

    // The offline tools; without them the cycle's requests for them do nothing.
    void SetTestTools(MonitorTestTools* tools);
    // The digit search on a file: its reading becomes the session's result, and is read aloud.
    void ShowFileReading(const Reading& reading);
    void SpeakReading(const Reading& reading);

    // The reader monitoring uses from now on, kept in zanto.conf: `reader` with the set it
    // had (or the zone's), or a whole choice (the reading lesson's).
    void ChooseReader(ReaderKind reader);
    void ChooseReader(const ReaderChoice& choice);
    ReaderKind ChosenReader() const { return chosenReader_; }
    const ReaderStatus& ReaderState() const;

private:
    class WindowSide;
    struct Parts;
    void ScreenLost();
    void ApplyReaderChoice();

    SetteiData& settings_;
    SessionDevices devices_;
    std::unique_ptr<WindowSide> window_;
    std::unique_ptr<Parts> parts_;
    bool screenMissing_ = false;
    bool closed_ = false;
    ReaderKind chosenReader_ = ReaderKind::Builtin;
};

} // namespace zanto::monitor
