// The main window's status bar shows the lock keys as the X server has them, toggled
// with xdotool.
#include "monitor/paths.h"
#include "monitor/ui/main_frame.h"
#include "platform/lock_keys.h"
#include "tests/support/qt_test_app.h"

#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Last: Xlib's macros (None, Bool) would clash with the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace zanto::monitor::ui {
namespace {

bool PressKey(const char* key) {
    return std::system((std::string("xdotool key ") + key + " >/dev/null 2>&1").c_str()) == 0;
}

// Most keymaps bind Scroll Lock to no modifier, so its key lights nothing: the light is
// switched on the server directly, as a keymap that has it would.
bool SetScrollLockLight(bool on) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const Atom light = XInternAtom(display, "Scroll Lock", False);
    const bool set = XkbSetNamedIndicator(display, light, True, on ? True : False, False, nullptr);
    XCloseDisplay(display);
    return set;
}

TEST(LockIndicators, StatusBarPanesFollowTheLockKeys) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (run under scripts/session.sh)";
    }
    testing::TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(BuildPathsFrom(dir.path().toStdString()));
    SetteiData settings{};
    SetDefaultSettings(settings);
    CMainFrame frame(settings);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    struct Case {
        const char* name;
        const char* pane;
        QString text;
        bool platform::LockKeys::*lock;
        std::function<bool(bool on)> turn;
    };
    const Case cases[] = {
        {"Caps Lock", "capsLockPane", QStringLiteral("CAP"), &platform::LockKeys::caps,
         [](bool) { return PressKey("Caps_Lock"); }},
        {"Num Lock", "numLockPane", QStringLiteral("NUM"), &platform::LockKeys::num,
         [](bool) { return PressKey("Num_Lock"); }},
        {"Scroll Lock", "scrollLockPane", QStringLiteral("SCRL"), &platform::LockKeys::scroll, SetScrollLockLight},
    };
    platform::DesktopLockKeys keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pane = frame.statusBar()->findChild<QLabel*>(QLatin1String(c.pane));
        ASSERT_NE(pane, nullptr);
        EXPECT_GE(pane->width(), pane->fontMetrics().horizontalAdvance(c.text));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Name), c.text);
        const bool before = keys.Read().*c.lock;
        for (const bool on : {!before, before}) {
            ASSERT_TRUE(c.turn(on));
            EXPECT_TRUE(QTest::qWaitFor([&] { return (keys.Read().*c.lock) == on; }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text() == (on ? c.text : QString()); }, 5000))
                << pane->text().toStdString();
            EXPECT_EQ(pane->isEnabled(), on);
        }
    }
}

} // namespace
} // namespace zanto::monitor::ui
