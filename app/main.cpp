// Zanto, the monitoring program: creates the engine, reads the settings, opens the main
// window with its two views and runs the event loop.
#include "engine/engine.h"
#include "monitor/command_ids.h"
#include "monitor/paths.h"
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "monitor/ui/main_frame.h"
#include "monitor/ui/message_box.h"
#include "monitor/ui/no_srch.h"
#include "monitor/ui/zanto_view.h"
#include "zone/ui/zone_tools.h"

#include <QApplication>
#include <QScreen>
#include <string>

namespace {

using namespace zanto;

// The settings steps of the main window's creation: paths, then the file or its defaults.
bool LoadStartupSettings() {
    std::string message;
    if (!monitor::BuildPaths(&message)) {
        monitor::ui::ShowMessage(nullptr, QString::fromStdString(message), QStringLiteral("起動を中断します"));
        return false;
    }
    monitor::SetteiData& settings = monitor::Settings();
    if (monitor::LoadOrCreateSettings(settings)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            settings.screenWidth = screen->availableGeometry().width();
            settings.screenHeight = screen->availableGeometry().height();
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // The one recognition engine lives for the whole run.
    engine::Engine();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("Zanto"));

    if (!LoadStartupSettings()) {
        return 1;
    }

    monitor::ui::CMainFrame frame;
    auto* helpView = new monitor::ui::CZantoView;
    auto* mainView = new monitor::ui::CNoSrch;
    // The zone tools belong to the main view and live as long as it does.
    mainView->setZoneCommands(new zone::ui::ZoneTools(mainView, monitor::Settings(),
                                                      {[mainView] { return mainView->flags().monitoring; },
                                                       [mainView] { return mainView->flags().testing; },
                                                       [mainView] { mainView->Command(monitor::kCmdMonitorStart); }},
                                                      monitor::Paths().settingsPath));
    frame.OpenDocument(mainView, helpView);
    frame.show();
    return QApplication::exec();
}
