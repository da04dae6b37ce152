// The zone pick of the real Zanto begun from the keyboard (Alt+F, B) on its first try:
// while the gesture goes on, the main window's title shows the range as the zone guide
// says; the release gives the title back and opens the clip viewer.
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

TEST(ZonePickFromTheKeyboard, TheMainWindowsTitleFollowsTheRangeAndTheViewerOpens) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    ProgramDir dir;
    ASSERT_TRUE(dir.ok());
    // The stored zone runs from (200,200) to (500,400), far from the one picked below, so the last
    // comparison cannot pass on settings that were never rewritten.
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, QRect(200, 200, 301, 201))));
    ZantoRun zanto;
    ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();

    const QPoint pressAt = kMainWindowPlace.topLeft() + QPoint(150, 200);
    const QPoint start(120, 90);
    const QPoint end(180, 120);
    const auto move = [](QPoint to) {
        return Xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
    };
    // The pointer is placed over the main window before the menu is opened, because the press that
    // begins the gesture happens wherever it stands.
    ASSERT_TRUE(move(pressAt));
    ASSERT_TRUE(zanto.Menu(kMenuPickZone));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    // Going through (125,95) first gives a separate motion that ends exactly on the start point.
    ASSERT_TRUE(move(start + QPoint(5, 5)));
    ASSERT_TRUE(move(start));
    // The title changes some time after the motion, hence the wait for its first characters before
    // the whole text, ending in (120,90), is compared.
    ASSERT_TRUE(zanto.WaitTitle([](const QString& title) { return title.startsWith(QStringLiteral("始点")); }, 10000))
        << zanto.Title().toStdString();
    EXPECT_EQ(zanto.Title(), QStringLiteral("始点ｻｰﾁ中 (%1,%2)").arg(start.x()).arg(start.y()));

    ASSERT_TRUE(Xdotool({"keydown", "ctrl"}));
    // Ctrl fixes the start point. Without the pause the next move could be handled while the start
    // still follows the pointer.
    Settle(150);
    ASSERT_TRUE(move(end));
    // With the points above the title must end in (120,90)-(180,120).
    const QString endTitle =
        QStringLiteral("終点ｻｰﾁ中 (%1,%2)-(%3,%4)").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y());
    EXPECT_TRUE(zanto.WaitTitle([&](const QString& title) { return title == endTitle; }, 10000))
        << zanto.Title().toStdString();
    ASSERT_TRUE(Xdotool({"keyup", "ctrl"}));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(zanto.WaitTitle([](const QString& title) { return title == QLatin1String(kIdleTitle); }, 10000))
        << zanto.Title().toStdString();

    const std::vector<WindowId> viewers =
        WaitForNewWindows("モニタゾーン設定（クリップ画像Viewer 1倍表示）", {}, 30000);
    ASSERT_EQ(viewers.size(), 1u);
    ASSERT_TRUE(TypeKeys(viewers.front(), {"alt+z", "o"}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(viewers.front()); }, 20000));
    monitor::SetteiData stored{};
    ASSERT_TRUE(dir.ReadSettings(&stored));
    // A QRect built from two points includes both corners, so the stored edges are compared
    // directly: (120,90) to (180,120) is 61 by 31 pixels.
    EXPECT_EQ(QRect(QPoint(stored.zoneLeft, stored.zoneTop), QPoint(stored.zoneRight, stored.zoneBottom)),
              QRect(start, end));
    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
}

} // namespace
} // namespace zanto::testing
