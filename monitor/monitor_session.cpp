/*
 * Builds the monitor cycle with all it works with and keeps it independent of the window on
 * screen. The cycle and the voice side talk to a forwarding object that passes their requests to
 * the attached window, or gives default answers when there is none. Construction makes the shared
 * blocks, the voice port and the screen, then the cycle, and last applies the stored reader
 * choice. After that the window is attached and Begin scans the voice files and tells of a missing
 * screen. Close ends the cycle first and then releases the blocks; the destructor calls it as
 * well.
 */
#include "monitor/monitor_session.h"

#include "monitor/builtin_model_load.h"
#include "monitor/chosen_recognizer.h"
#include "monitor/command_ids.h"
#include "monitor/companion_voice_port.h"
#include "monitor/engine_recognizer.h"
#include "monitor/paths.h"
#include "monitor/result_outputs.h"
#include "monitor/screen_token.h"
#include "monitor/shared_block_notice.h"
#include "platform/keyboard_state.h"
#include "platform/screen_access_text.h"
#include "platform/session_screen.h"
#include "platform/wav_player.h"
#include "speech/speech_channel.h"
#include "speech/view_voice_player.h"
#include "speech/voice_dir_watcher.h"
#include "speech/voice_files.h"

#include <QTimer>

namespace zanto::monitor {

// What the cycle and the voice side ask of the window, passed to the attached one.
class MonitorSession::WindowSide final : public SessionWindow {
public:
    // Not owned, and null while no window is attached; each request tests it at the time of the
    // call.
    SessionWindow* attached = nullptr;

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override {
        if (attached != nullptr) {
            return attached->Ask(text, caption, buttons);
        }
        // Nobody to ask: a notice is taken as read, a question as declined.
        switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return PromptAnswer::Cancel;
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        }
        // Reached only by a value that is none of the three enumerators.
        return PromptAnswer::Cancel;
    }
    void NotifyMainWindow(int id, int arg) override {
        if (attached != nullptr) {
            attached->NotifyMainWindow(id, arg);
        }
    }
    void Repaint() override {
        if (attached != nullptr) {
            attached->Repaint();
        }
    }
    void RefreshCaption() override {
        if (attached != nullptr) {
            attached->RefreshCaption();
        }
    }
    void CloseZoneGuide() override {
        if (attached != nullptr) {
            attached->CloseZoneGuide();
        }
    }
    void WatchChanged() override {
        if (attached != nullptr) {
            attached->WatchChanged();
        }
    }
    // Without a window there is nothing of its own to cover the zone, so the start may go on.
    bool ConfirmZoneOverOwnWindows() override { return attached == nullptr || attached->ConfirmZoneOverOwnWindows(); }
    void SetWindowText(const QString& text) override {
        if (attached != nullptr) {
            attached->SetWindowText(text);
        }
    }
};

namespace {

// Hands the cycle's requests to the offline tools once they are installed; until then the
// debug run reports that its window cannot be created and the other requests do nothing.
class TestToolsSlot final : public MonitorTestTools {
public:
    bool AllViewerSlotsInUse() override { return installed != nullptr && installed->AllViewerSlotsInUse(); }
    bool OpenDebugWindow() override { return installed != nullptr && installed->OpenDebugWindow(); }
    void RefreshDebugWindow() override {
        if (installed != nullptr) {
            installed->RefreshDebugWindow();
        }
    }
    void WriteSampleBitmap(const RgbRows& picture, int width, int height) override {
        if (installed != nullptr) {
            installed->WriteSampleBitmap(picture, width, height);
        }
    }
    void OpenDataFileSearch() override {
        if (installed != nullptr) {
            installed->OpenDataFileSearch();
        }
    }

    // Not owned; set by SetTestTools and cleared by Detach.
    MonitorTestTools* installed = nullptr;
};

} // namespace

// The order of the members matters. viewPlayer is built from *player and recognizer from rules, so
// those come first; the cycle is declared last and so destroyed first, while the ports it points
// to still exist.
struct MonitorSession::Parts {
    Parts(MonitorSession& session, SessionWindow& window)
        : outputs(Paths().csvPath), player(session.devices_.createPlayer()),
          viewPlayer(
              *player, window, [&session] { return PathFieldText(session.settings_.wavDir); },
              [&window](const QString& text) { window.SetWindowText(text); }),
          // The directory may be the program's own, where the CSV file changes at every reading.
          voiceDir([&session, &window] {
              // A copy, not a reference: the rescan below overwrites the inventory that
              // wavInventory() refers to, and the comparison would then find no change.
              const speech::WavInventory before = session.wavInventory();
              session.RescanWavDir();
              if (!(session.wavInventory() == before)) {
                  window.Repaint();
              }
          }) {}

    ResultOutputs outputs;
    std::unique_ptr<speech::MonitorChannel> channel;
    speech::WavInventory inventory;
    std::unique_ptr<platform::WavPlayer> player;
    speech::ViewVoicePlayer viewPlayer;
    speech::VoiceDirWatcher voiceDir;
    std::unique_ptr<CompanionVoicePort> voice;
    std::unique_ptr<platform::ScreenSource> screen;
    platform::DesktopKeyboard keyboard;
    EngineRecognizer rules;
    // Loaded once: a choice made later needs no second load.
    BuiltinModelLoad builtin = LoadBuiltinModelFor(Paths().programDir);
    ChosenRecognizer recognizer{rules};
    TestToolsSlot tools;
    std::unique_ptr<MonitorCycle> cycle;
};

SharedBlockNames DefaultSharedBlockNames() {
    return {kOutputAreaName, speech::kSpeechChannelName};
}

// Returns factories, not devices: the session opens its screen once while it is built, and makes a
// new player for itself and for each CreatePlayer call.
SessionDevices SystemDevices() {
    // Decided once: X11 capture in an X11 session, the desktop portal in a Wayland session.
    return {[] { return platform::OpenSessionScreen(ScreenTokenStore()); }, [] { return platform::CreateWavPlayer(); }};
}

MonitorSession::MonitorSession(SetteiData& settings, SessionDevices devices, const SharedBlockNames& blocks)
    : settings_(settings), devices_(std::move(devices)), window_(std::make_unique<WindowSide>()),
      parts_(std::make_unique<Parts>(*this, *window_)) {
    // A missing block is not reported here: the start and the test refuse shared-memory
    // output, and voice output finds no channel, when they need one. Blocks that another
    // user holds are told once, with the main window up: nothing done in Zanto mends them.
    const bool areaMade = parts_->outputs.CreateOutputArea(blocks.outputArea);
    std::string error;
    // May be null when the block cannot be had; the session then goes on without a channel, and
    // the places that use it allow for that.
    parts_->channel = speech::MonitorChannel::Create(&error, blocks.speechChannel);
    const QString notice =
        OtherUsersBlocksNotice({{blocks.speechChannel, parts_->channel != nullptr, "音声出力でのモニタ"},
                                {blocks.outputArea, areaMade, "共有メモリ出力"}});
    if (!notice.isEmpty()) {
        // Put off until the event loop runs, when a window can be attached. With this as the
        // context object, the call is dropped if the session is destroyed first.
        QTimer::singleShot(0, this, [this, notice] {
            window_->Ask(notice, QString::fromUtf8(kSharedBlockNoticeCaption), PromptButtons::Ok);
        });
    }
    // The voice port gets a bare pointer to the channel, which is why Close makes it drop the
    // channel before destroying it.
    parts_->voice = std::make_unique<CompanionVoicePort>(parts_->channel.get(), parts_->inventory, *window_,
                                                         Paths().programDir, parts_->viewPlayer);
    parts_->screen = devices_.openScreen();
    // Only remembered here, because no window is attached yet to show a message; Begin tells the
    // user.
    screenMissing_ = !parts_->screen->Available();
    parts_->screen->SetLostHandler([this] { ScreenLost(); });
    MonitorPorts ports;
    // The forwarding object serves as prompt, notifier and view at once, so the cycle's pointers
    // stay valid when windows come and go. The cycle needs every port set.
    ports.prompt = window_.get();
    ports.mainWindow = window_.get();
    ports.view = window_.get();
    ports.screen = parts_->screen.get();
    ports.keyboard = &parts_->keyboard;
    ports.voice = parts_->voice.get();
    ports.recognizer = &parts_->recognizer;
    ports.outputs = &parts_->outputs;
    ports.tools = &parts_->tools;
    parts_->cycle = std::make_unique<MonitorCycle>(settings_, ports);
    // Without a model the recognizer gets null and the reason. This comes before the reader choice
    // is applied, so that the choice already finds the model or its absence. The pointer leads
    // into parts_->builtin, which must stay in place.
    parts_->recognizer.UseBuiltin(parts_->builtin.model ? &*parts_->builtin.model : nullptr, parts_->builtin.reason);
    ApplyReaderChoice();
}

MonitorSession::~MonitorSession() {
    Close();
}

// The window is not owned, so its owner has to call Detach before destroying it.
void MonitorSession::Attach(SessionWindow* window) {
    window_->attached = window;
}

void MonitorSession::Detach() {
    window_->attached = nullptr;
    // The tools' windows belong to the window.
    parts_->tools.installed = nullptr;
}

// Meant to be called after Attach: without a window the notice about the screen would be answered
// by default and never seen.
void MonitorSession::Begin() {
    RescanWavDir();
    if (screenMissing_) {
        window_->Ask(QString::fromUtf8(platform::kScreenUnreadableText),
                     QString::fromUtf8(platform::kScreenUnreadableCaption), PromptButtons::Ok);
    }
}

void MonitorSession::Close() {
    // The destructor closes again after an explicit Close; the flag makes the second call do
    // nothing.
    if (closed_) {
        return;
    }
    closed_ = true;
    // The cycle goes first, because ending a run still uses the voice port and the outputs. The
    // voice port then lets go of the channel before the channel is destroyed.
    parts_->cycle->CloseView();
    parts_->outputs.ReleaseOutputArea();
    parts_->voice->DropChannel();
    parts_->channel.reset();
}

MonitorCycle& MonitorSession::cycle() {
    return *parts_->cycle;
}

platform::ScreenSource& MonitorSession::screen() {
    return *parts_->screen;
}

std::unique_ptr<platform::WavPlayer> MonitorSession::CreatePlayer() const {
    return devices_.createPlayer();
}

UserPrompt& MonitorSession::prompt() {
    return *window_;
}

EngineRecognizer& MonitorSession::rules() {
    return parts_->rules;
}

void MonitorSession::RescanWavDir() {
    // The directory is taken from the settings at each call, so after a change of the setting this
    // call both refreshes the inventory and moves the watcher. The watcher's own callback comes
    // through here too.
    const std::string dir = PathFieldText(settings_.wavDir);
    parts_->inventory = speech::ScanWavDir(dir, parts_->channel.get());
    parts_->voiceDir.Follow(dir);
}

const speech::WavInventory& MonitorSession::wavInventory() const {
    return parts_->inventory;
}

int MonitorSession::CompanionErrorCount() const {
    return parts_->channel ? parts_->channel->ErrCnt() : 0;
}

void MonitorSession::SetTestTools(MonitorTestTools* tools) {
    parts_->tools.installed = tools;
}

void MonitorSession::ShowFileReading(const Reading& reading) {
    // The cycle holds the reading the view shows, so it is set before the repaint.
    parts_->cycle->SetReading(reading);
    window_->Repaint();
}

void MonitorSession::SpeakReading(const Reading& reading) {
    parts_->voice->SpeakDigits(
        std::span<const std::int32_t>(reading.readDigits.data(), static_cast<std::size_t>(reading.readCount)),
        reading.unreadable != 0, reading.value);
}

// Changes only the kind of reader in the stored choice. A set path already stored is kept; an
// empty one is filled with the path for the current zone.
void MonitorSession::ChooseReader(ReaderKind reader) {
    ReaderChoice choice = ReadReaderChoice();
    choice.reader = reader;
    if (choice.setPath.empty()) {
        choice.setPath = ZoneSetPath(settings_);
    }
    ChooseReader(choice);
}

void MonitorSession::ChooseReader(const ReaderChoice& choice) {
    // The choice is stored first and then read back by ApplyReaderChoice, so a start of the
    // program and a change by the user follow the same path.
    WriteReaderChoice(choice);
    ApplyReaderChoice();
}

void MonitorSession::ApplyReaderChoice() {
    const ReaderChoice choice = ReadReaderChoice();
    std::string error;
    std::optional<learned::SampleSet> set = LoadChosenSet(choice, error);
    // The load error goes along with the set, so the recognizer can report through ReaderState()
    // why a chosen set is absent. chosenReader_ records what was asked for, whatever came of the
    // load.
    parts_->recognizer.Choose(choice.reader, std::move(set), error);
    chosenReader_ = choice.reader;
}

const ReaderStatus& MonitorSession::ReaderState() const {
    return parts_->recognizer.Status();
}

void MonitorSession::ScreenLost() {
    // The run is ended before the message, so no further capture is tried while it is shown.
    // During a test this only raises the stop flag, and the test ends in its own wait.
    parts_->cycle->Notify(kNotifyStopMonitor);
    window_->Ask(QString::fromUtf8(platform::kScreenShareEndedText),
                 QString::fromUtf8(platform::kScreenUnreadableCaption), PromptButtons::Ok);
    window_->Repaint();
}

} // namespace zanto::monitor
