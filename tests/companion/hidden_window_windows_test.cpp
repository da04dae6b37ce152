// A window that must stay hidden takes itself down again when another program shows it
// (ShowWindow on its handle), as the hidden companion does.
#include "platform/native_event.h"
#include "platform/window_finder.h"

#include <QApplication>
#include <QElapsedTimer>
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

QApplication* App() {
    static int argc = 1;
    static char name[] = "hidden_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

// Whether the window is visible after the events of the next half second.
bool VisibleAfterEvents(HWND window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return IsWindowVisible(window) != FALSE;
}

TEST(HiddenWindow, ShownFromOutsideItHidesAgain) {
    App();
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
