#include "monitor/ui/no_srch.h"

#include "monitor/builtin_model_load.h"
#include "monitor/chosen_recognizer.h"
#include "monitor/command_ids.h"
#include "monitor/companion_voice_port.h"
#include "monitor/engine_recognizer.h"
#include "monitor/paths.h"
#include "monitor/reader_choice.h"
#include "monitor/result_outputs.h"
#include "monitor/screen_token.h"
#include "monitor/shared_block_notice.h"
#include "monitor/ui/layout_font.h"
#include "monitor/ui/learned_dialog.h"
#include "monitor/ui/menu_command_ids.h"
#include "monitor/ui/message_box.h"
#include "monitor/ui/mnt_cond.h"
#include "monitor/ui/no_srch_accessible.h"
#include "platform/screen_access_text.h"
#include "platform/session_screen.h"
#include "platform/wav_player.h"
#include "platform/keyboard_state.h"
#include "speech/speech_channel.h"
#include "speech/view_voice_player.h"
#include "speech/voice_dir_watcher.h"
#include "speech/voice_files.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zanto::monitor::ui {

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

    MonitorTestTools* installed = nullptr;
};

} // namespace

struct CNoSrch::Parts {
    Parts(CNoSrch& view, SetteiData& settings)
        : outputs(Paths().csvPath), player(platform::CreateWavPlayer()),
          viewPlayer(
              *player, view, [&settings] { return PathFieldText(settings.wavDir); },
              [&view](const QString& text) { view.setWindowTitle(text); }),
          // The directory may be the program's own, where the CSV file changes at every reading.
          voiceDir([&view] {
              const speech::WavInventory before = view.wavInventory();
              view.RescanWavDir();
              if (!(view.wavInventory() == before)) {
                  view.Repaint();
              }
          }) {}

    ResultOutputs outputs;
    std::unique_ptr<speech::MonitorChannel> channel;
    speech::WavInventory inventory;
    std::unique_ptr<platform::WavPlayer> player;
    speech::ViewVoicePlayer viewPlayer;
    speech::VoiceDirWatcher voiceDir;
    std::unique_ptr<monitor::CompanionVoicePort> voice;
    std::unique_ptr<platform::ScreenSource> screen;
    platform::DesktopKeyboard keyboard;
    EngineRecognizer rules;
    // Loaded once: a choice made later needs no second load.
    BuiltinModelLoad builtin = LoadBuiltinModelFor(Paths().programDir);
    ChosenRecognizer recognizer{rules};
    TestToolsSlot tools;
    std::unique_ptr<MonitorCycle> cycle;
};

namespace {

ReaderKind ReaderOfCommand(int commandId) {
    if (commandId == kCmdReaderLearned) {
        return ReaderKind::Learned;
    }
    return commandId == kCmdReaderRules ? ReaderKind::Rules : ReaderKind::Builtin;
}

} // namespace

SharedBlockNames DefaultSharedBlockNames() {
    return {kOutputAreaName, speech::kSpeechChannelName};
}

namespace {

// The shared monitor alone when the zone refers to it, else every monitor of the desktop.
std::vector<QRect> MonitorAreas(const std::optional<platform::ScreenArea>& shared) {
    if (shared) {
        return {QRect(0, 0, shared->width, shared->height)};
    }
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->geometry());
    }
    return areas;
}

QRect VirtualDesktop(const std::optional<platform::ScreenArea>& shared) {
    if (shared) {
        return QRect(0, 0, shared->width, shared->height);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->virtualGeometry();
    }
    return {};
}

// A GDI-style rectangle: right and bottom are outside it.
QRect FillArea(const MapRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
QRect OutlineArea(const MapRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1};
}

} // namespace

CNoSrch::CNoSrch(SetteiData& settings, const SharedBlockNames& blocks, QWidget* parent)
    : QWidget(parent), settings_(settings), font_(MeasureFont(MakeLayoutFont(9))),
      parts_(std::make_unique<Parts>(*this, settings)) {
    setFont(MakeLayoutFont(9));
    setWindowTitle(NoSrchCaption(false, false));
    // A missing block is not reported here: the start and the test refuse shared-memory
    // output, and voice output finds no channel, when they need one. Blocks that another
    // user holds are told once, with the main window up: nothing done in Zanto mends them.
    const bool areaMade = parts_->outputs.CreateOutputArea(blocks.outputArea);
    std::string error;
    parts_->channel = speech::MonitorChannel::Create(&error, blocks.speechChannel);
    const QString notice =
        OtherUsersBlocksNotice({{blocks.speechChannel, parts_->channel != nullptr, "音声出力でのモニタ"},
                                {blocks.outputArea, areaMade, "共有メモリ出力"}});
    if (!notice.isEmpty()) {
        QTimer::singleShot(
            0, this, [this, notice] { Ask(notice, QString::fromUtf8(kSharedBlockNoticeCaption), PromptButtons::Ok); });
    }
    parts_->voice = std::make_unique<monitor::CompanionVoicePort>(parts_->channel.get(), parts_->inventory, *this,
                                                                  Paths().programDir, parts_->viewPlayer);
    // Decided once: X11 capture in an X11 session, the desktop portal in a Wayland session
    // (asked only when a run or a pick first needs the screen).
    parts_->screen = platform::OpenSessionScreen(ScreenTokenStore());
    screenMissing_ = dynamic_cast<const platform::UnreadableScreen*>(parts_->screen.get()) != nullptr;
    parts_->screen->SetLostHandler([this] { ScreenLost(); });
    MonitorPorts ports;
    ports.prompt = this;
    ports.mainWindow = this;
    ports.view = this;
    ports.screen = parts_->screen.get();
    ports.keyboard = &parts_->keyboard;
    ports.voice = parts_->voice.get();
    ports.recognizer = &parts_->recognizer;
    ports.outputs = &parts_->outputs;
    ports.tools = &parts_->tools;
    parts_->cycle = std::make_unique<MonitorCycle>(settings_, ports);
    parts_->recognizer.UseBuiltin(parts_->builtin.model ? &*parts_->builtin.model : nullptr, parts_->builtin.reason);
    ApplyReaderChoice();
    watchTimer_.setInterval(1000);
    connect(&watchTimer_, &QTimer::timeout, this, [this] { WatchChanged(); });
    // The view takes the focus, so that a screen reader speaks the reading as it changes;
    // the seconds that tick by are read when asked for, never announced.
    setFocusPolicy(Qt::StrongFocus);
    ExposeViewState();
    connect(this, &CNoSrch::stateChanged, this, [this] { AnnounceViewState(this, announcedName_, true); });
    connect(this, &CNoSrch::watchChanged, this, [this] { AnnounceViewState(this, announcedName_, false); });
}

CNoSrch::~CNoSrch() {
    CloseView();
}

MonitorCycle& CNoSrch::cycle() {
    return *parts_->cycle;
}

MonitorFlags CNoSrch::flags() const {
    return {parts_->cycle->Monitoring(), parts_->cycle->Testing()};
}

bool CNoSrch::CommandEnabled(int commandId) const {
    const MonitorFlags state = flags();
    switch (commandId) {
    case kCmdMonitorTest:
    case kCmdMonitorStart:
    case kCmdZonePick:
    case kCmdZoneAdjust:
    case kCmdLearnedReading:
    case kCmdReaderBuiltin:
    case kCmdReaderLearned:
    case kCmdReaderRules:
        return IdleCommandEnabled(state);
    case kCmdMonitorStop:
        return StopCommandEnabled(state);
    case kCmdZoneGuide:
    case kCmdMonitorConditions:
        return true;
    case kCmdWavPathSearch:
    case kCmdWavPlayTest:
    case kCmdWavListCheck:
        return static_cast<bool>(wavTools_);
    default:
        return false;
    }
}

void CNoSrch::Command(int commandId) {
    switch (commandId) {
    case kCmdZonePick:
        zone_->BeginPick();
        break;
    case kCmdZoneAdjust:
        zone_->AdjustZone();
        break;
    case kCmdZoneGuide:
        zone_->ShowGuide();
        break;
    case kCmdMonitorConditions:
        OpenConditions();
        break;
    case kCmdLearnedReading:
        OpenLearnedReading();
        break;
    case kCmdReaderBuiltin:
    case kCmdReaderLearned:
    case kCmdReaderRules:
        ChooseReader(ReaderOfCommand(commandId));
        break;
    // Both check the voice set: take stock of it as it is now, not as it was at the last scan.
    case kCmdMonitorTest:
        RescanWavDir();
        parts_->cycle->RunMonitorTest();
        break;
    case kCmdMonitorStart:
        RescanWavDir();
        parts_->cycle->StartCommand();
        break;
    case kCmdMonitorStop:
        parts_->cycle->StopCommand();
        break;
    case kCmdWavPathSearch:
    case kCmdWavPlayTest:
    case kCmdWavListCheck:
        if (wavTools_) {
            wavTools_(commandId);
            Repaint();
        }
        break;
    default:
        break;
    }
    emit stateChanged();
}

void CNoSrch::setTestTools(MonitorTestTools* tools) {
    parts_->tools.installed = tools;
}

void CNoSrch::ShowFileReading(const Reading& reading) {
    parts_->cycle->SetReading(reading);
    Repaint();
}

void CNoSrch::SpeakReading(const Reading& reading) {
    parts_->voice->SpeakDigits(
        std::span<const std::int32_t>(reading.readDigits.data(), static_cast<std::size_t>(reading.readCount)),
        reading.unreadable != 0, reading.value);
}

platform::ScreenSource& CNoSrch::screen() {
    return *parts_->screen;
}

void CNoSrch::ScreenLost() {
    parts_->cycle->Notify(kNotifyStopMonitor);
    Ask(QString::fromUtf8(platform::kScreenShareEndedText), QString::fromUtf8(platform::kScreenUnreadableCaption),
        PromptButtons::Ok);
    Repaint();
}

void CNoSrch::OpenConditions() {
    zone_->CloseGuide();
    CMntCond dialog(settings_, this);
    dialog.exec();
    Repaint();
}

void CNoSrch::OpenLearnedReading() {
    zone_->CloseGuide();
    CLearnDlg dialog(settings_, *parts_->screen, parts_->rules, ReadReaderChoice().reader, this);
    dialog.exec();
    WriteReaderChoice({dialog.reader(), dialog.teaching().setPath()});
    ApplyReaderChoice();
    Repaint();
}

bool CNoSrch::CommandChecked(int commandId) const {
    return (commandId == kCmdReaderBuiltin || commandId == kCmdReaderLearned || commandId == kCmdReaderRules) &&
           ReaderOfCommand(commandId) == chosenReader_;
}

void CNoSrch::ChooseReader(ReaderKind reader) {
    ReaderChoice choice = ReadReaderChoice();
    choice.reader = reader;
    if (choice.setPath.empty()) {
        choice.setPath = ZoneSetPath(settings_);
    }
    WriteReaderChoice(choice);
    ApplyReaderChoice();
    Repaint();
}

void CNoSrch::ApplyReaderChoice() {
    const ReaderChoice choice = ReadReaderChoice();
    std::string error;
    std::optional<learned::SampleSet> set = LoadChosenSet(choice, error);
    parts_->recognizer.Choose(choice.reader, std::move(set), error);
    chosenReader_ = choice.reader;
    // The reader's line may be cut at the view's width: the whole of it on hovering.
    setToolTip(QString::fromStdString(ReaderStatusText(parts_->recognizer.Status())));
}

void CNoSrch::notify(int id, int /*argument*/) {
    switch (id) {
    case kNotifySizeChanged:
        emit placementRequested();
        break;
    case kNotifyStopMonitor:
        parts_->cycle->Notify(kNotifyStopMonitor);
        break;
    case kNotifyRepaint:
        Repaint();
        break;
    default:
        break;
    }
}

void CNoSrch::CloseView() {
    if (closed_) {
        return;
    }
    closed_ = true;
    parts_->cycle->CloseView();
    parts_->outputs.ReleaseOutputArea();
    parts_->voice->DropChannel();
    parts_->channel.reset();
}

NoSrchState CNoSrch::SceneState() const {
    const MonitorFlags state = flags();
    NoSrchState scene;
    scene.monitoring = state.monitoring;
    scene.testing = state.testing;
    scene.companionErrorCount = parts_->channel ? parts_->channel->ErrCnt() : 0;
    scene.wavReady = parts_->inventory.wavReady;
    scene.digitCount = settings_.digitCount;
    scene.outputKind = settings_.outputKind;
    scene.wavDir = QString::fromStdString(PathFieldText(settings_.wavDir));
    scene.zone =
        QRect(QPoint(settings_.zoneLeft, settings_.zoneTop), QPoint(settings_.zoneRight, settings_.zoneBottom));
    scene.readerText = QString::fromStdString(ReaderStatusText(parts_->recognizer.Status()));
    scene.watchText = QString::fromStdString(parts_->cycle->Watch().Text(WatchClock::now()));
    return scene;
}

QString CNoSrch::AccessibleName() const {
    return ViewAccessibleName(SceneState(), parts_->cycle->Watch().lastValue());
}

NoSrchScene CNoSrch::Scene() const {
    const std::optional<platform::ScreenArea> shared = parts_->screen->SharedMonitor();
    return BuildNoSrchScene(size(), font_, VirtualDesktop(shared), MonitorAreas(shared), SceneState());
}

PromptAnswer CNoSrch::Ask(const QString& text, const QString& caption, PromptButtons buttons) {
    return ShowMessage(this, text, caption, buttons);
}

void CNoSrch::Notify(int id, int arg) {
    if (frameNotifier_) {
        frameNotifier_(id, arg);
    }
}

void CNoSrch::Repaint() {
    RefreshCaption();
    // The watch line tells ages in seconds: it is redrawn every second of a run.
    if (parts_->cycle->Monitoring() != watchTimer_.isActive()) {
        if (parts_->cycle->Monitoring()) {
            watchTimer_.start();
        } else {
            watchTimer_.stop();
        }
    }
    update();
    emit stateChanged();
}

void CNoSrch::WatchChanged() {
    update();
    emit watchChanged();
}

void CNoSrch::RefreshCaption() {
    const MonitorFlags state = flags();
    setWindowTitle(NoSrchCaption(state.monitoring, state.testing));
}

void CNoSrch::CloseZoneGuide() {
    zone_->CloseGuide();
}

bool CNoSrch::ConfirmZoneOverOwnWindows() {
    return zone_->ConfirmZoneOverOwnWindows();
}

void CNoSrch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!firstUpdateDone_) {
        firstUpdateDone_ = true;
        FirstUpdate();
    }
}

void CNoSrch::RescanWavDir() {
    const std::string dir = PathFieldText(settings_.wavDir);
    parts_->inventory = speech::ScanWavDir(dir, parts_->channel.get());
    parts_->voiceDir.Follow(dir);
}

const speech::WavInventory& CNoSrch::wavInventory() const {
    return parts_->inventory;
}

void CNoSrch::FirstUpdate() {
    emit placementRequested();
    RescanWavDir();
    if (screenMissing_) {
        Ask(QString::fromUtf8(platform::kScreenUnreadableText), QString::fromUtf8(platform::kScreenUnreadableCaption),
            PromptButtons::Ok);
    }
}

void CNoSrch::paintEvent(QPaintEvent* /*event*/) {
    RefreshCaption();
    const NoSrchScene scene = Scene();
    QPainter painter(this);
    painter.fillRect(rect(), scene.background);
    painter.setPen(Qt::black);
    for (const MapRect& monitor : scene.monitors) {
        painter.fillRect(FillArea(monitor), Qt::white);
        painter.drawRect(OutlineArea(monitor));
    }
    if (scene.hasMonitors) {
        painter.setPen(QColor(255, 0, 0));
        painter.drawRect(OutlineArea(scene.firstMonitorOutline));
    }
    painter.fillRect(FillArea(scene.zone), QColor(208, 208, 208));

    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (const SceneText& text : scene.texts) {
        painter.setPen(text.colour);
        painter.drawText(text.topLeft + QPoint(0, metrics.ascent()),
                         text.maxWidth > 0 ? metrics.elidedText(text.text, Qt::ElideRight, text.maxWidth) : text.text);
    }
}

} // namespace zanto::monitor::ui
