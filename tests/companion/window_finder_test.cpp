// Finding and closing windows by title on the real desktop (an X server, or Windows under
// Wine), including never-shown ones.
#include "platform/native_event.h"
#include "platform/window_finder.h"
#include "tests/support/event_waits.h"
#include "tests/support/qt_test_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zanto::platform;

namespace {

// Ignoring the event keeps the window open, so a close request can be counted without ending the
// window under test.
class CloseCounter : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->ignore();
    }
};

// Returning true ends Qt's handling of a wake. Other messages go on to QWidget, so a close request
// still takes its usual way and is not counted.
class WakeCounter : public QWidget {
public:
    int wakes = 0;

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override {
        if (IsWakeMessage(eventType, message)) {
            ++wakes;
            return true;
        }
        return QWidget::nativeEvent(eventType, message, result);
    }
};

// The process id keeps test runs on the same desktop from finding each other's windows, and the
// Japanese part takes the title through its encoding.
std::string UniqueTitle(const char* what) {
    return std::string("窓テスト－") + what + "-" + std::to_string(QCoreApplication::applicationPid());
}

} // namespace

TEST(WindowFinder, FindsNeverShownAndShownWindowsByExactTitleOnly) {
    zanto::testing::TestApp();
    const std::string title = UniqueTitle("find");
    QWidget hidden;
    hidden.setWindowTitle(QString::fromStdString(title));
    const auto hiddenId = static_cast<WindowId>(hidden.winId());
    QWidget shown;
    shown.setWindowTitle(QString::fromStdString(title));
    shown.show();
    const auto shownId = static_cast<WindowId>(shown.winId());
    QWidget longer;
    longer.setWindowTitle(QString::fromStdString(title + "x"));
    // Called for its effect: winId creates the native window, which a widget that is never shown
    // would otherwise not have.
    longer.winId();
    QApplication::processEvents();

    std::vector<WindowId> found = FindWindowsByTitle(title);
    // Both lists are sorted because the order in which windows are found is not part of the check.
    std::sort(found.begin(), found.end());
    std::vector<WindowId> expected{hiddenId, shownId};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(WindowTitle(hiddenId), title);
    EXPECT_TRUE(FindWindowsByTitle(title.substr(0, title.size() - 1)).empty());
}

TEST(WindowFinder, CloseRequestArrivesAsCloseEvent) {
    zanto::testing::TestApp();
    CloseCounter window;
    window.setWindowTitle(QString::fromStdString(UniqueTitle("close")));
    ASSERT_TRUE(RequestWindowClose(static_cast<WindowId>(window.winId())));
    EXPECT_TRUE(zanto::testing::WaitUntil([&] { return window.closes == 1; }, 5000));
}

TEST(WindowFinder, WakeReachesANeverShownWindowAndNothingElseLooksLikeIt) {
    zanto::testing::TestApp();
    WakeCounter window;
    window.setWindowTitle(QString::fromStdString(UniqueTitle("wake")));
    const auto id = static_cast<WindowId>(window.winId());
    // The close request goes first, so if it were taken for a wake the count would reach 3.
    ASSERT_TRUE(RequestWindowClose(id));
    ASSERT_TRUE(PostWake(id));
    ASSERT_TRUE(PostWake(id));
    EXPECT_TRUE(zanto::testing::WaitUntil([&] { return window.wakes == 2; }, 5000));
    // The wait ends as soon as the count is 2; handling what is still queued gives a surplus wake
    // the chance to show.
    QApplication::processEvents();
    EXPECT_EQ(window.wakes, 2) << "the close request is no wake";
}

TEST(WindowFinder, VanishedWindowFailsWithoutEndingTheProcess) {
    zanto::testing::TestApp();
    WindowId gone = 0;
    {
        QWidget window;
        window.setWindowTitle("gone");
        gone = static_cast<WindowId>(window.winId());
    }
    // The widget's end destroyed its native window, so the id kept in gone names nothing now. On
    // X, a request for such a window raises an error, and Xlib's default handler ends the process
    // on one.
    QApplication::processEvents();
    EXPECT_FALSE(RequestWindowClose(gone));
    EXPECT_FALSE(RequestWindowClose(0));
    EXPECT_FALSE(PostWake(gone));
    EXPECT_FALSE(UnmapWindow(gone));
    EXPECT_EQ(WindowTitle(gone), "");
}
