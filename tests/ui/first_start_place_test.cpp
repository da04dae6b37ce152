// Where the main window opens: a first start (no stored position) keeps clear of the zone
// it would cover at the centre; a stored position is taken as the settings record says.
#include "monitor/settings.h"
#include "monitor/ui/main_frame.h"
#include "tests/support/qt_test_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zanto::monitor::ui {
namespace {

TEST(MainWindowStartPlace, AFirstStartKeepsClearOfTheZoneAStoredPlaceIsKept) {
    testing::TestApp();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SetteiData settings{};
    SetDefaultSettings(settings);
    // A zone right at the centre of the screen, where a first start would put the window.
    settings.zoneLeft = screen.center().x() - 20;
    settings.zoneTop = screen.center().y() - 10;
    settings.zoneRight = screen.center().x() + 20;
    settings.zoneBottom = screen.center().y() + 10;
    const QRect zone(QPoint(settings.zoneLeft, settings.zoneTop), QPoint(settings.zoneRight, settings.zoneBottom));

    settings.mainLeft = 0;
    settings.mainTop = 0;
    {
        CMainFrame frame(settings);
        EXPECT_FALSE(frame.geometry().intersects(zone)) << frame.geometry().x() << "," << frame.geometry().y();
        EXPECT_TRUE(screen.contains(frame.geometry()));
    }
    // The stored place is the user's, even over the zone.
    settings.mainLeft = screen.center().x() - 50;
    settings.mainTop = screen.center().y() - 50;
    CMainFrame frame(settings);
    EXPECT_EQ(frame.pos(), QPoint(settings.mainLeft, settings.mainTop));
}

} // namespace
} // namespace zanto::monitor::ui
