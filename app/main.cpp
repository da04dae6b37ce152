// Zanto, the monitoring program: creates the engine, makes sure it is the user's only
// Zanto, reads the settings, assembles the monitor session with the main window, its two
// views and their tools, and runs the event loop.
#include "command_line.h"
#include "engine/engine.h"
#include "monitor/command_ids.h"
#include "monitor/monitor_session.h"
#include "monitor/paths.h"
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "monitor/ui/main_frame.h"
#include "monitor/ui/no_srch.h"
#include "monitor/ui/zanto_view.h"
#include "offline/ui/offline_tools.h"
#include "platform/system_proxy.h"
#include "platform/termination_signals.h"
#include "single_instance.h"
#include "speech/ui/wav_tools.h"
#include "update/ui/version_dialog.h"
#include "widgets/message_box.h"
#include "zone/ui/zone_tools.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace zanto;

// The settings steps of the main window's creation: paths, then the file or its defaults.
// False when the start must end; `unreadable` says that the file's settings are not used.
bool LoadStartupSettings(bool& unreadable) {
    std::string message;
    if (!monitor::BuildPaths(&message)) {
        widgets::ShowMessage(nullptr, QString::fromStdString(message), QStringLiteral("起動を中断します"));
        return false;
    }
    monitor::SetteiData& settings = monitor::Settings();
    const monitor::SettingsStart start = monitor::LoadOrCreateSettings(settings);
    unreadable = start == monitor::SettingsStart::Unreadable;
    if (start == monitor::SettingsStart::Read) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The client area of a full-screen window plus its caption is the work area.
            settings.screenWidth = screen->availableGeometry().width();
            settings.screenHeight = screen->availableGeometry().height();
        }
    }
    return true;
}

// A window that is asked forward comes back from the task bar as a click there would
// bring it (which, while it is iconised for monitoring, ends the monitoring).
void BringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before QApplication, which needs a display.
    if (const std::optional<int> answered = app::AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    // The one recognition engine lives for the whole run.
    engine::Engine();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("Zanto"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zanto"));
    platform::UseSystemProxy();

    app::SingleInstance instance;
    monitor::ui::CMainFrame* shownFrame = nullptr;
    if (!instance.Claim([&shownFrame] {
            if (shownFrame != nullptr) {
                BringToFront(*shownFrame);
            }
        })) {
        const QString message =
            instance.AskRunningToShow()
                ? QStringLiteral("Zanto はすでに起動しています。\n起動中の Zanto を前面に表示しました。")
                : QStringLiteral("Zanto はすでに起動しています。");
        std::fprintf(stderr, "%s\n", qPrintable(message));
        widgets::ShowMessage(nullptr, message, QStringLiteral("確認"));
        return 0;
    }

    bool settingsUnreadable = false;
    if (!LoadStartupSettings(settingsUnreadable)) {
        return 1;
    }

    // From here on a signal to end waits for the main window to take it, once the blocks exist.
    platform::TerminationSignals endOnSignal;
    // Outlives the windows, which attach to it.
    monitor::MonitorSession session(monitor::Settings(), monitor::SystemDevices());
    monitor::ui::CMainFrame frame;
    shownFrame = &frame;
    auto* helpView = new monitor::ui::CZantoView;
    auto* mainView = new monitor::ui::CNoSrch(session);
    // The zone tools belong to the main view and live as long as it does.
    auto* zoneTools = new zone::ui::ZoneTools(mainView, session.screen(), session.settings(),
                                              {[&session] { return session.cycle().Monitoring(); },
                                               [&session] { return session.cycle().Testing(); },
                                               [mainView] { mainView->Command(monitor::kCmdMonitorStart); }},
                                              monitor::Paths().settingsPath);
    mainView->setZoneCommands(zoneTools);
    auto wavTools =
        std::make_shared<speech::ui::WavTools>(session, mainView, QString::fromStdString(monitor::Paths().programDir));
    mainView->setWavTools([wavTools](int commandId) { wavTools->Run(commandId); });
    frame.setVersionCheck([&frame] {
        update::ui::CVersionC dialog(QString::fromStdString(monitor::Paths().programDir), &frame);
        dialog.exec();
    });
    // The offline tools (data-file search, image viewers, debug window) belong to it too.
    offline::ui::OfflineHost offlineHost;
    offlineHost.view = mainView;
    offlineHost.programDir = monitor::Paths().programDir;
    offlineHost.showReading = [&session](const monitor::Reading& reading) { session.ShowFileReading(reading); };
    offlineHost.speak = [&session](const monitor::Reading& reading) { session.SpeakReading(reading); };
    session.SetTestTools(new offline::ui::OfflineTools(session.settings(), offlineHost));
    frame.OpenDocument(mainView, helpView);
    frame.show();
    endOnSignal.Deliver([&frame] { frame.EndProgram(); });
    if (settingsUnreadable) {
        // Said once, over the main window.
        QTimer::singleShot(0, &frame, [&frame] {
            widgets::ShowMessage(
                &frame, QString::fromStdString(monitor::UnreadableSettingsMessage(monitor::Paths().settingsPath)),
                QStringLiteral("確認"));
        });
    }
    const int status = QApplication::exec();
    shownFrame = nullptr;
    return status;
}
