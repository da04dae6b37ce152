// A window that must stay hidden takes itself down again when another program shows it
// (ShowWindow on its handle), as the hidden companion does.
#include "platform/native_event.h"
#include "platform/window_finder.h"
#include "tests/support/event_waits.h"
#include "tests/support/qt_test_app.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <windows.h>

using namespace zanto::platform;

namespace {

class StaysHidden : public QWidget {
protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override {
        const WindowId shown = MappedWindow(eventType, message);
        if (shown != 0 && shown == static_cast<WindowId>(winId())) {
            UnmapWindow(shown);
        }
        return QWidget::nativeEvent(eventType, message, result);
    }
};

// Whether the window is visible after the events of the next half second.
bool VisibleAfterEvents(HWND window) {
    zanto::testing::RunFor(500);
    return IsWindowVisible(window) != FALSE;
}

TEST(HiddenWindow, ShownFromOutsideItHidesAgain) {
    zanto::testing::TestApp();
    StaysHidden hidden;
    const auto window = reinterpret_cast<HWND>(hidden.winId());
    QWidget plain;
    const auto plainWindow = reinterpret_cast<HWND>(plain.winId());
    ShowWindow(window, SW_SHOWNA);
    ShowWindow(plainWindow, SW_SHOWNA);
    EXPECT_FALSE(VisibleAfterEvents(window));
    EXPECT_TRUE(VisibleAfterEvents(plainWindow)) << "a window without the guard stays shown";
}

} // namespace
