/*
 * Draws the state of a monitor session as a map of the screens with lines of text, and carries out
 * menu commands on that session. Command() hands the work to the zone helper, the session's cycle,
 * a dialog or the WAV tools. Repaint() is the common way to show a change: it refreshes the
 * caption, starts or stops the one-second timer, schedules a paint and emits stateChanged. Each
 * paint builds its scene afresh from the settings and the session. The session begins on the first
 * show, after placement has been requested, and is closed and detached in the destructor.
 */
#include "monitor/ui/no_srch.h"

#include "monitor/chosen_recognizer.h"
#include "monitor/command_ids.h"
#include "monitor/engine_recognizer.h"
#include "monitor/menu_command_ids.h"
#include "monitor/reader_choice.h"
#include "monitor/ui/font_metrics.h"
#include "monitor/ui/learned_dialog.h"
#include "monitor/ui/mnt_cond.h"
#include "monitor/ui/no_srch_accessible.h"
#include "platform/screen_source.h"
#include "speech/voice_files.h"
#include "widgets/fonts.h"
#include "widgets/message_box.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zanto::monitor::ui {

namespace {

// Any other id falls through to Builtin, so callers must first make sure that the id is one of the
// three reader commands.
ReaderKind ReaderOfCommand(int commandId) {
    if (commandId == kCmdReaderLearned) {
        return ReaderKind::Learned;
    }
    return commandId == kCmdReaderRules ? ReaderKind::Rules : ReaderKind::Builtin;
}

} // namespace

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

// Branches on the same condition as MonitorAreas(), so the bounds and the monitors drawn inside
// them share one coordinate system. The result is an empty rectangle when there is no screen.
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
    // Left 10 and right 50 give a width of 40, covering columns 10 to 49.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
QRect OutlineArea(const MapRect& rect) {
    // A one-pixel pen draws the right and bottom lines one pixel past the given width and height,
    // hence the extra 1 off. Left 10 and right 50 give 39, with lines on columns 10 and 49, the
    // edges of the filled area.
    return {rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1};
}

} // namespace

CNoSrch::CNoSrch(MonitorSession& session, QWidget* parent)
    : QWidget(parent), session_(session), settings_(session.settings()),
      font_(MeasureFont(widgets::MakeLayoutFont(9))) {
    setFont(widgets::MakeLayoutFont(9));
    setWindowTitle(NoSrchCaption(false, false));
    session_.Attach(this);
    ShowReaderTip();
    // Only the period is set here; Repaint() starts the timer when it finds monitoring under way.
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
    // Closed before detaching, so the session still has its view while it shuts down.
    CloseView();
    session_.Detach();
}

MonitorFlags CNoSrch::flags() const {
    return {session_.cycle().Monitoring(), session_.cycle().Testing()};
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
    // The guide and the conditions stay available in every state, even during a run.
    case kCmdZoneGuide:
    case kCmdMonitorConditions:
        return true;
    case kCmdWavPathSearch:
    case kCmdWavPlayTest:
    case kCmdWavListCheck:
        // These three are available only once a handler for them has been installed.
        return static_cast<bool>(wavTools_);
    default:
        return false;
    }
}

// Does not consult CommandEnabled(); whoever calls it decides whether the command may run.
// stateChanged is emitted at the end for every id, and some branches also emit it through
// Repaint(), so its receivers must cope with repeats.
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
        // The reader is switched first because the tip and the repaint both show the session's
        // reader state.
        session_.ChooseReader(ReaderOfCommand(commandId));
        ShowReaderTip();
        Repaint();
        break;
    // Both check the voice set: take stock of it as it is now, not as it was at the last scan.
    case kCmdMonitorTest:
        session_.RescanWavDir();
        session_.cycle().RunMonitorTest();
        break;
    case kCmdMonitorStart:
        session_.RescanWavDir();
        session_.cycle().StartCommand();
        break;
    case kCmdMonitorStop:
        session_.cycle().StopCommand();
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

void CNoSrch::OpenConditions() {
    zone_->CloseGuide();
    CMntCond dialog(settings_, this);
    // exec() runs its own event loop, so timers go on firing while the dialog is open. The dialog
    // writes the settings itself when confirmed, which is why its result is not examined.
    dialog.exec();
    Repaint();
}

void CNoSrch::OpenLearnedReading() {
    zone_->CloseGuide();
    CLearnDlg dialog(settings_, session_.screen(), session_.rules(), ReadReaderChoice().reader, this);
    dialog.exec();
    // Applied however the dialog was closed: the reader and the set path are read from the dialog
    // object, which lives until the end of this method.
    session_.ChooseReader({dialog.reader(), dialog.teaching().setPath()});
    ShowReaderTip();
    Repaint();
}

bool CNoSrch::CommandChecked(int commandId) const {
    // The id is tested first because ReaderOfCommand() answers Builtin for unrelated ids, which
    // would otherwise show as checked while the built-in reader is chosen.
    return (commandId == kCmdReaderBuiltin || commandId == kCmdReaderLearned || commandId == kCmdReaderRules) &&
           ReaderOfCommand(commandId) == session_.ChosenReader();
}

void CNoSrch::ShowReaderTip() {
    setToolTip(QString::fromStdString(ReaderStatusText(session_.ReaderState())));
}

// Handles three notifications and ignores the rest. A stop request goes straight to the cycle,
// without the stateChanged that Command() would add.
void CNoSrch::notify(int id, int /*argument*/) {
    switch (id) {
    case kNotifySizeChanged:
        emit placementRequested();
        break;
    case kNotifyStopMonitor:
        session_.cycle().Notify(kNotifyStopMonitor);
        break;
    case kNotifyRepaint:
        Repaint();
        break;
    default:
        break;
    }
}

void CNoSrch::CloseView() {
    session_.Close();
}

NoSrchState CNoSrch::SceneState() const {
    const MonitorFlags state = flags();
    NoSrchState scene;
    scene.monitoring = state.monitoring;
    scene.testing = state.testing;
    scene.companionErrorCount = session_.CompanionErrorCount();
    scene.wavReady = session_.wavInventory().wavReady;
    scene.digitCount = settings_.digitCount;
    scene.outputKind = settings_.outputKind;
    scene.wavDir = QString::fromStdString(PathFieldText(settings_.wavDir));
    // Built from two corner points, both of which QRect counts as inside: left 100 and right 199
    // make a width of 100.
    scene.zone =
        QRect(QPoint(settings_.zoneLeft, settings_.zoneTop), QPoint(settings_.zoneRight, settings_.zoneBottom));
    scene.readerText = QString::fromStdString(ReaderStatusText(session_.ReaderState()));
    // Worked out against the current time, so the text differs from one paint to the next even
    // when nothing else has changed.
    scene.watchText = QString::fromStdString(session_.cycle().Watch().Text(WatchClock::now()));
    return scene;
}

QString CNoSrch::AccessibleName() const {
    // Uses the same state as the painted scene, so what is spoken agrees with what is drawn.
    return ViewAccessibleName(SceneState(), session_.cycle().Watch().lastValue());
}

NoSrchScene CNoSrch::Scene() const {
    // Fetched once and passed to both helpers, so the bounds and the monitor list cannot disagree
    // about whether a shared monitor is in use.
    const std::optional<platform::ScreenArea> shared = session_.screen().SharedMonitor();
    return BuildNoSrchScene(size(), font_, VirtualDesktop(shared), MonitorAreas(shared), SceneState());
}

PromptAnswer CNoSrch::Ask(const QString& text, const QString& caption, PromptButtons buttons) {
    return widgets::ShowMessage(this, text, caption, buttons);
}

void CNoSrch::NotifyMainWindow(int id, int arg) {
    // Without a notifier installed the message is dropped.
    if (frameNotifier_) {
        frameNotifier_(id, arg);
    }
}

void CNoSrch::Repaint() {
    RefreshCaption();
    // The watch line tells ages in seconds: it is redrawn every second of a run.
    if (session_.cycle().Monitoring() != watchTimer_.isActive()) {
        if (session_.cycle().Monitoring()) {
            watchTimer_.start();
        } else {
            watchTimer_.stop();
        }
    }
    update();
    emit stateChanged();
}

// The tick has a signal of its own, so receivers of stateChanged are not woken every second.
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

void CNoSrch::SetWindowText(const QString& text) {
    setWindowTitle(text);
}

void CNoSrch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!firstUpdateDone_) {
        // Show events come again whenever the view is hidden and reshown. The flag is set before
        // the call, so a show event raised during FirstUpdate() cannot begin the session twice.
        firstUpdateDone_ = true;
        FirstUpdate();
    }
}

void CNoSrch::FirstUpdate() {
    // Asks for placement before the session begins, so directly connected receivers have already
    // placed the view by then.
    emit placementRequested();
    session_.Begin();
}

// Later drawing covers earlier: background, monitors, the red outline, the zone, then the texts on
// top.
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
        // drawText() takes the baseline, so the top-left point is lowered by the ascent: a top of
        // 20 with an ascent of 11 draws at 31. A maxWidth of 0 or less means no limit; otherwise
        // text that is too long ends in an ellipsis.
        painter.drawText(text.topLeft + QPoint(0, metrics.ascent()),
                         text.maxWidth > 0 ? metrics.elidedText(text.text, Qt::ElideRight, text.maxWidth) : text.text);
    }
}

} // namespace zanto::monitor::ui
