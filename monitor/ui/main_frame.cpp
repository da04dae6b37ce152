#include "monitor/ui/main_frame.h"

#include "monitor/command_ids.h"
#include "monitor/menu_command_ids.h"
#include "monitor/settings_file.h"
#include "monitor/ui/child_frame.h"
#include "monitor/ui/clear_of_zone.h"
#include "monitor/ui/font_metrics.h"
#include "monitor/ui/lock_indicators.h"
#include "monitor/ui/no_srch.h"
#include "monitor/ui/toolbar_icons.h"
#include "monitor/ui/zanto_view.h"
#include "platform/xlib_round_trip.h"
#include "widgets/fonts.h"
#include "widgets/message_box.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

namespace zanto::monitor::ui {

namespace {

QRect PrimaryScreenRect() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->geometry();
    }
    return {};
}

// How long an end waits for a monitor test to finish its own loop: 2 s in 50 ms steps.
constexpr int kEndWaitMs = 50;
constexpr int kEndWaits = 40;

// The stored zone (screen pixels) in the logical pixels windows are placed in, taken on the
// primary screen.
QRect ZoneOnPrimaryScreen(const SetteiData& settings) {
    const QRect zone(QPoint(settings.zoneLeft, settings.zoneTop), QPoint(settings.zoneRight, settings.zoneBottom));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->devicePixelRatio() == 1.0) {
        return zone;
    }
    const QPointF origin = screen->geometry().topLeft();
    const double ratio = screen->devicePixelRatio();
    return QRectF(origin + (QPointF(zone.topLeft()) - origin) / ratio, QSizeF(zone.size()) / ratio).toAlignedRect();
}

LayoutMetrics MeasureLayout() {
    const ViewFontMetrics font = MeasureFont(widgets::MakeLayoutFont(12));
    return {font.averageWidth, static_cast<int>(font.lineHeight * 1.2)};
}

} // namespace

CMainFrame::CMainFrame(SetteiData& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), metrics_(MeasureLayout()) {
    // No maximise box; the title is the program's own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    area_ = new QMdiArea(this);
    area_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(area_);
    area_->viewport()->installEventFilter(this);
    BuildMenus();
    BuildToolBar();
    statusBar()->setSizeGripEnabled(true);
    new LockIndicators(statusBar());

    const StoredWindow stored{settings_.mainLeft, settings_.mainTop, settings_.mainWidth, settings_.mainHeight};
    QRect start = StartGeometry(stored, PrimaryScreenRect(), metrics_);
    // Without a usable stored position the window would sit at the centre, maybe on the very
    // number to read (and on top of it, when it stays on top): it goes beside the zone then.
    if (start.topLeft() != QPoint(stored.left, stored.top)) {
        start = ClearOfZone(start, PrimaryScreenRect(), ZoneOnPrimaryScreen(settings_));
    }
    move(start.topLeft());
    resize(start.size());
    if (settings_.topmost == 1) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    connect(area_, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { ShowMenusFor(window != nullptr ? window->widget() : nullptr); });
    UpdateTitle();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The views die with this window's children, after its own members: end the main
    // view's work while the window can still take its notifications, then cut them off.
    if (mainView_) {
        mainView_->CloseView();
        mainView_->setFrameNotifier({});
        disconnect(mainView_, nullptr, this, nullptr);
    }
    if (helpView_) {
        disconnect(helpView_, nullptr, this, nullptr);
    }
    disconnect(area_, nullptr, this, nullptr);
    area_->viewport()->removeEventFilter(this);
}

CNoSrch* CMainFrame::mainView() const {
    return mainView_;
}
CZantoView* CMainFrame::helpView() const {
    return helpView_;
}
CChildFrame* CMainFrame::mainViewFrame() const {
    return mainFrame_;
}
CChildFrame* CMainFrame::helpViewFrame() const {
    return helpFrame_;
}

QAction* CMainFrame::AddCommand(QMenu* menu, int commandId, const QString& text) {
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
    menu->addAction(action);
    actions_[commandId] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();

    auto* file = new QMenu(QStringLiteral("ファイル(&F)"), this);
    AddCommand(file, kCmdZonePick, QStringLiteral("ゾーン始点指定(&B)"));
    AddCommand(file, kCmdZoneAdjust, QStringLiteral("現在ゾーンの再設定(&R)"));
    AddCommand(file, kCmdZoneGuide, QStringLiteral("ゾーン指定ガイド(&G)"));
    file->addSeparator();
    file->addAction(QStringLiteral("最近使ったファイル"))->setEnabled(false);
    file->addSeparator();
    AddCommand(file, kCmdAppExit, QStringLiteral("アプリケーションの終了(&X)"));

    auto* settingsMenu = new QMenu(QStringLiteral("設定(&S)"), this);
    AddCommand(settingsMenu, kCmdResetSettings, QStringLiteral("設定条件初期化 (&I)"));
    AddCommand(settingsMenu, kCmdVersionCheck, QStringLiteral("バージョンチェック (&V)"));
    QMenu* zOrder = settingsMenu->addMenu(QStringLiteral("起動時ウインドウＺ順(&Z)"));
    AddCommand(zOrder, kCmdTopmost, QStringLiteral("ウインドウのZ順を最上位とする (&T)"));
    AddCommand(zOrder, kCmdNormalZOrder, QStringLiteral("ウインドウのZ順をノーマルとする (&N)"));
    QMenu* wav = settingsMenu->addMenu(QStringLiteral("Wav(&W)"));
    AddCommand(wav, kCmdWavPathSearch, QStringLiteral("WAV ファイル格納パスサーチ(&W)"));
    AddCommand(wav, kCmdWavPlayTest, QStringLiteral("WAV DF　音声出力テスト (&T)"));
    AddCommand(wav, kCmdWavListCheck, QStringLiteral("WAV ファイル存在チェック (&K)"));
    QMenu* reader = settingsMenu->addMenu(QStringLiteral("読取り方式(&Y)"));
    auto* readers = new QActionGroup(this);
    for (const auto& [commandId, text] : {std::pair{kCmdReaderBuiltin, QStringLiteral("内蔵(&B)")},
                                          std::pair{kCmdReaderLearned, QStringLiteral("学習データ(&U)")},
                                          std::pair{kCmdReaderRules, QStringLiteral("規則(&K)")}}) {
        QAction* choice = AddCommand(reader, commandId, text);
        choice->setCheckable(true);
        readers->addAction(choice);
    }
    AddCommand(settingsMenu, kCmdLearnedReading, QStringLiteral("読取り学習(&L)..."));

    auto* monitor = new QMenu(QStringLiteral("モニタ(&M)"), this);
    AddCommand(monitor, kCmdMonitorConditions, QStringLiteral("モニタ条件設定 (&M)"));
    monitor->addSeparator();
    AddCommand(monitor, kCmdMonitorTest, QStringLiteral("モニタテスト (&T)"));
    AddCommand(monitor, kCmdMonitorStart, QStringLiteral("モニタ開始 (&S)"));
    AddCommand(monitor, kCmdMonitorStop, QStringLiteral("モニタ停止 (&P)"));

    // The help view's menu is the same ファイル(&F) with only the way out: one menu under
    // one mnemonic, since a menu bar sends Alt+F to the first menu of that letter, hidden
    // or not, and a second ファイル could not be opened from the keyboard.
    bar->addMenu(file);
    mainViewMenus_ = {bar->addMenu(settingsMenu), bar->addMenu(monitor)};
    for (QAction* item : file->actions()) {
        if (item != actions_.at(kCmdAppExit)) {
            mainViewMenus_.append(item);
        }
    }

    for (QMenu* menu : {file, settingsMenu, monitor, zOrder, wav, reader}) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
    ShowMenusFor(nullptr);
}

void CMainFrame::BuildToolBar() {
    auto* tools = new QToolBar(QStringLiteral("ツールバー"), this);
    tools->setObjectName(QStringLiteral("toolBar128"));
    tools->setIconSize(QSize(kToolButtonWidth, kToolButtonHeight));
    tools->setMovable(true);
    tools->setFloatable(true);
    tools->setAllowedAreas(Qt::AllToolBarAreas);
    const std::pair<int, QString> buttons[] = {
        {kCmdZonePick, QStringLiteral("ゾーン始点指定")},          {0, {}},
        {kCmdZoneAdjust, QStringLiteral("現在ゾーンの再設定")},    {0, {}},
        {kCmdMonitorConditions, QStringLiteral("モニタ条件設定")}, {0, {}},
        {kCmdMonitorTest, QStringLiteral("モニタテスト")},         {kCmdMonitorStart, QStringLiteral("モニタ開始")},
        {kCmdMonitorStop, QStringLiteral("モニタ停止")},
    };
    for (const auto& [commandId, tip] : buttons) {
        if (commandId == 0) {
            tools->addSeparator();
            continue;
        }
        QAction* command = actions_.at(commandId);
        command->setIcon(ToolbarIcon(commandId));
        command->setToolTip(tip);
        tools->addAction(command);
    }
    addToolBar(Qt::TopToolBarArea, tools);
}

void CMainFrame::ShowMenusFor(QWidget* activeView) {
    // The help view shows its own short menu; otherwise the main view's menus are up.
    const bool helpActive = activeView != nullptr && activeView == helpView_;
    for (QAction* menu : mainViewMenus_) {
        menu->setVisible(!helpActive);
    }
}

void CMainFrame::ActivateMainView() {
    if (mainFrame_ && mainFrame_->isVisible()) {
        area_->setActiveSubWindow(mainFrame_);
        mainFrame_->widget()->setFocus();
    }
    ShowMenusFor(mainView_);
}

QAction* CMainFrame::action(int commandId) const {
    const auto found = actions_.find(commandId);
    return found == actions_.end() ? nullptr : found->second;
}

MonitorFlags CMainFrame::Flags() const {
    return mainView_ ? mainView_->flags() : MonitorFlags{};
}

void CMainFrame::OpenDocument(CNoSrch* mainView, CZantoView* helpView) {
    helpView_ = helpView;
    helpFrame_ = new CChildFrame(helpView, true);
    area_->addSubWindow(helpFrame_);
    connect(helpView, &CZantoView::placementRequested, this, [this] { PlaceChild(helpFrame_); });
    // The area leaves no window active when the active one closes: the main view, which
    // cannot be closed, takes over with its menus and the keyboard.
    connect(helpFrame_, &CChildFrame::closed, this, &CMainFrame::ActivateMainView, Qt::QueuedConnection);
    helpFrame_->show();

    mainView_ = mainView;
    mainFrame_ = new CChildFrame(mainView, false);
    area_->addSubWindow(mainFrame_);
    mainView->setFrameNotifier([this](int id, int argument) { notify(id, argument); });
    connect(mainView, &CNoSrch::placementRequested, this, [this] { PlaceChild(mainFrame_); });
    connect(mainView, &CNoSrch::stateChanged, this, &CMainFrame::UpdateCommandStates);
    mainFrame_->show();

    PlaceChild(helpFrame_);
    PlaceChild(mainFrame_);
    area_->setActiveSubWindow(mainFrame_);
    UpdateCommandStates();
}

void CMainFrame::PlaceChild(CChildFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    const int frameWidth = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    const ChildPlacement placement = PlaceChildFrames(area_->viewport()->size(), frameWidth, metrics_);
    frame->setGeometry(frame == mainFrame_ ? placement.mainView : placement.helpView);
}

void CMainFrame::notify(int id, int argument) {
    switch (id) {
    case kNotifyRefreshTitle:
        // Sent at the end of a run: an iconisation belonged to it.
        if (!Flags().monitoring) {
            iconisedForMonitoring_ = false;
        }
        UpdateTitle();
        break;
    case kNotifyIconize:
        iconisedForMonitoring_ = true;
        showMinimized();
        break;
    case kNotifyRestoreNormal:
        if (isMinimized()) {
            showNormal();
        }
        iconisedForMonitoring_ = false;
        break;
    case kNotifyMonitorHeartbeat:
        ApplyHeartbeat(title_, argument);
        UpdateTitle();
        break;
    case kNotifyMonitorError:
        title_.errorShown = 1;
        UpdateTitle();
        break;
    case kNotifyMonitorErrorClear:
        title_.errorShown = 0;
        UpdateTitle();
        break;
    default:
        break;
    }
    UpdateCommandStates();
}

void CMainFrame::UpdateTitle() {
    const MonitorFlags flags = Flags();
    const QString title = FormatTitle(title_, flags.monitoring, flags.testing);
    if (title == windowTitle()) {
        return;
    }
    setWindowTitle(title);
    // The heartbeat changes the title every tick: see XlibRoundTrip.
    platform::XlibRoundTrip();
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [commandId, command] : actions_) {
        bool enabled = false;
        switch (commandId) {
        case kCmdTopmost:
            enabled = TopmostCommandEnabled(settings_.topmost);
            break;
        case kCmdNormalZOrder:
            enabled = NormalOrderCommandEnabled(settings_.topmost);
            break;
        case kCmdResetSettings:
        case kCmdAppExit:
            enabled = true;
            break;
        case kCmdVersionCheck:
            enabled = static_cast<bool>(versionCheck_);
            break;
        default:
            enabled = mainView_ && mainView_->CommandEnabled(commandId);
            break;
        }
        command->setEnabled(enabled);
        if (command->isCheckable()) {
            command->setChecked(mainView_ && mainView_->CommandChecked(commandId));
        }
    }
}

void CMainFrame::RunCommand(int commandId) {
    switch (commandId) {
    case kCmdTopmost:
        SetTopmost(1, QStringLiteral("次回起動時より最上位ウインドウとなります"));
        break;
    case kCmdNormalZOrder:
        SetTopmost(0, QStringLiteral("最上位ウインドウ指定は解除され、次回起動時よりノーマルウインドウとなります"));
        break;
    case kCmdResetSettings:
        ResetSettings();
        break;
    case kCmdAppExit:
        close();
        break;
    case kCmdVersionCheck:
        if (versionCheck_) {
            versionCheck_();
        }
        break;
    default:
        if (mainView_ && mainView_->CommandEnabled(commandId)) {
            mainView_->Command(commandId);
        }
        break;
    }
    UpdateCommandStates();
}

void CMainFrame::SetTopmost(int value, const QString& message) {
    settings_.topmost = value;
    widgets::ShowMessage(this, message, QStringLiteral("確認"));
}

void CMainFrame::ResetSettings() {
    if (widgets::ShowMessage(this, QStringLiteral("設定条件を初期化していいですか？"), QStringLiteral("確認要求"),
                             PromptButtons::OkCancel) != PromptAnswer::Ok) {
        return;
    }
    SetDefaultSettings(settings_);
    widgets::ShowMessage(this, QStringLiteral("初期化しました。\n本ソフトをいったんクローズしてください。"),
                         QStringLiteral("確認"));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (Flags().monitoring) {
        widgets::ShowMessage(
            this,
            QStringLiteral("モニタ中です。「モニタＸ］ボタンクリックで\nモニタを停止させてからクローズしてください。"),
            QStringLiteral("確認"));
        event->ignore();
        return;
    }
    // The frame's position and the client size: what move() and resize() take back at the
    // next start. An iconised window keeps its normal rectangle here.
    settings_.mainLeft = pos().x();
    settings_.mainTop = pos().y();
    settings_.mainWidth = width();
    settings_.mainHeight = height();
    WriteSettings(settings_);

    if (mainView_) {
        mainView_->CloseView();
    }
    for (CChildFrame* frame : {mainFrame_.data(), helpFrame_.data()}) {
        if (frame != nullptr) {
            frame->allowClose();
        }
    }
    event->accept();
}

void CMainFrame::EndProgram() {
    if (mainView_) {
        mainView_->notify(kNotifyStopMonitor);
    }
    // A test ends in a loop below the caller, so it is waited for from the event loop; one
    // that still waits on the user is ended by the close, which a test does not hold up.
    const MonitorFlags flags = Flags();
    if ((flags.monitoring || flags.testing) && endWaits_ < kEndWaits) {
        ++endWaits_;
        QTimer::singleShot(kEndWaitMs, this, &CMainFrame::EndProgram);
        return;
    }
    // Dialogs still open would keep the program going after its window has closed.
    if (close()) {
        QCoreApplication::exit(0);
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMinimized) && !isMinimized() && !isMaximized();
    const MonitorFlags flags = Flags();
    if (iconisedForMonitoring_ && restored && (flags.monitoring || flags.testing) && mainView_) {
        // Only asked, never waited for here: a test runs in a loop below this handler
        // and ends when this handler has returned.
        iconisedForMonitoring_ = false;
        mainView_->notify(kNotifyStopMonitor);
    }
    SizeChanged();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The child area has its new size only after the window's own resize: place the
    // children then.
    if (watched == area_->viewport() && event->type() == QEvent::Resize) {
        SizeChanged();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::SizeChanged() {
    if (mainView_) {
        mainView_->notify(kNotifySizeChanged);
    }
    if (helpView_) {
        helpView_->notify(kNotifySizeChanged);
    }
    UpdateTitle();
}

} // namespace zanto::monitor::ui
