// Zanto as a screen reader meets it, read over the accessibility bus while the keys go in
// through xdotool: モニタ条件設定 walked by Tab, each control by what a screen reader calls
// it; the main view's state before and during a run, and its announced changes.
#include "tests/support/accessibility_bus.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

const QString kConditions = QStringLiteral("モニタ条件設定");

class ScreenReaderEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
        TestApp();
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(display.Start(QPoint(40, 40), QStringLiteral("1089")));
        ASSERT_TRUE(accessibility.Start());
        ASSERT_TRUE(accessibility.WatchPropertyChanges());
        ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, display.digits())));
        ASSERT_TRUE(zanto.Start(dir, accessibility.ProgramEnvironment())) << zanto.Output().toStdString();
    }

    // What has the focus in `window` once it differs from `previous`.
    AccessibilityBus::Focused NextFocus(const QString& window, const QString& previous) {
        AccessibilityBus::Focused focused;
        PollUntil(
            [&] {
                focused = accessibility.FocusedIn(window);
                return !focused.label.isEmpty() && focused.label != previous;
            },
            10000);
        return focused;
    }

    ProgramDir dir;
    NumberDisplay display;
    AccessibilityBus accessibility;
    ZantoRun zanto;
};

TEST_F(ScreenReaderEndToEnd, TabWalksTheConditionsDialogInReadingOrderByTheControlsLabels) {
    ASSERT_TRUE(zanto.Menu(kMenuConditions));
    const std::vector<WindowId> dialogs = WaitForNewWindows(kConditions.toStdString(), {}, 20000);
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(dialogs.front()); }, 10000));

    QStringList labels;
    QStringList roles;
    AccessibilityBus::Focused focused = NextFocus(kConditions, {});
    const QString digitsDescription = focused.description;
    for (int step = 0; step < 12 && !focused.label.isEmpty() && !labels.contains(focused.label); ++step) {
        labels << focused.label;
        roles << focused.role;
        ASSERT_TRUE(TypeKeys(dialogs.front(), {QStringLiteral("Tab")}));
        focused = NextFocus(kConditions, labels.back());
    }
    EXPECT_EQ(labels, QStringList({QStringLiteral("桁数"), QStringLiteral("モニタインタバル"),
                                   QStringLiteral("サンプリング回数"), QStringLiteral("インタバル　ms"),
                                   QStringLiteral("モニタ中の主画面"), QStringLiteral("出力タイプ"),
                                   QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ")}));
    EXPECT_EQ(roles.mid(0, 6), QStringList(6, QStringLiteral("combo box")));
    EXPECT_EQ(roles.mid(6), QStringList(2, QStringLiteral("push button")));
    // Back round to the first field; its note is read with it.
    EXPECT_EQ(focused.label, QStringLiteral("桁数"));
    EXPECT_TRUE(digitsDescription.contains(QStringLiteral("下位指定桁数だけ出力"))) << digitsDescription.toStdString();

    ASSERT_TRUE(TypeKeys(dialogs.front(), {QStringLiteral("Escape")}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(dialogs.front()); }, 10000));
    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
}

TEST_F(ScreenReaderEndToEnd, TheMainViewTellsItsStateAndAnnouncesEachReading) {
    // Idle: the state and what the view shows (digit count, output, reader).
    QStringList texts;
    const auto shows = [&](const QStringList& wanted) {
        return PollUntil(
            [&] {
                texts = accessibility.TextsInWindow(zanto.Title());
                const QString all = texts.join(QLatin1Char('\n'));
                return std::ranges::all_of(wanted, [&](const QString& text) { return all.contains(text); });
            },
            20000);
    };
    EXPECT_TRUE(shows({QStringLiteral("指示待ち中"), QStringLiteral("4桁ﾓﾆﾀ"), QStringLiteral("出力=DF"),
                       QStringLiteral("読取り: ")}))
        << texts.join(QStringLiteral(" | ")).toStdString();

    // Started as a screen reader user does it, on the tool bar's button.
    ASSERT_TRUE(zanto.Menu(kMenuStart));
    ASSERT_TRUE(
        zanto.WaitTitle([](const QString& title) { return title.contains(QStringLiteral("モニタ中")); }, 20000));
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, 90000));
    // The reading is announced as a change of the view's name, and told with its age.
    const auto announced = [&](const QString& name, int ms) {
        return PollUntil(
            [&] { return accessibility.PropertyChanges(QStringLiteral("accessible-name")).contains(name); }, ms);
    };
    EXPECT_TRUE(announced(QStringLiteral("モニタ中 1089"), 20000));
    EXPECT_TRUE(shows({QStringLiteral("モニタ中 1089"), QStringLiteral("最後: 1089")}))
        << texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(display.Show(QStringLiteral("2760")));
    EXPECT_TRUE(announced(QStringLiteral("モニタ中 2760"), 45000));

    ASSERT_TRUE(zanto.Menu(kMenuStop));
    ASSERT_TRUE(zanto.WaitTitle([](const QString& title) { return title == QLatin1String(kIdleTitle); }, 30000));
    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
}

} // namespace
} // namespace zanto::testing
