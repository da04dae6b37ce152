// The monitor cycle on the real X server with the real engine: digits painted in a window
// are captured, recognised and written to the CSV file.
#include "monitor/engine_recognizer.h"
#include "monitor/monitor_cycle.h"
#include "platform/x11_screen.h"
#include "tests/support/monitor_fakes.h"
#include "tests/support/seven_segment.h"
#include "tests/support/x11_test_window.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// Xlib comes last: its None macro clashes with a gtest name.
#include <X11/Xlib.h>

namespace zanto::monitor {
namespace {

using namespace testing;

// A white window at (x, y) with dark seven-segment digits.
class DigitWindow {
public:
    // Paints the digits 22 pixels apart from x = 10: three of them start at 10, 32 and 54, each 14
    // wide and 28 high, which fits into a 100 x 44 window. Without a display nothing is painted,
    // so callers check Ok() before relying on the window.
    DigitWindow(int x, int y, int width, int height, const std::vector<int>& digits)
        : window_(nullptr, x, y, width, height, 0xFFFFFF) {
        Display* display = window_.display();
        if (display == nullptr) {
            return;
        }
        GC gc = XCreateGC(display, window_.window(), 0, nullptr);
        XSetForeground(display, gc, 0x101010);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            zanto::testing::DrawSevenSegment(digits[i], 10 + static_cast<int>(i) * 22, 8, 14, 28, 3,
                                             [&](int fx, int fy, int fw, int fh) {
                                                 XFillRectangle(display, window_.window(), gc, fx, fy,
                                                                static_cast<unsigned>(fw), static_cast<unsigned>(fh));
                                             });
        }
        XFreeGC(display, gc);
        // Waits until the X server has carried out the drawing. Xlib buffers requests, so without
        // this a capture over another connection could still find the window blank.
        XSync(display, False);
    }
    bool Ok() const { return window_.Ok(); }

private:
    zanto::testing::X11TestWindow window_;
};

// Only the companion, prompts, keyboard and tools are fakes here. The tick is run by hand, so one
// call covers capture, settling, recognition and the CSV line.
TEST(MonitorScreen, DigitsOnTheScreenReachTheCsvFile) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (run under scripts/session.sh)";
    }
    EnsureApplication();
    auto screen = platform::X11Screen::Open();
    ASSERT_TRUE(screen);
    DigitWindow window(50, 60, 100, 44, {3, 0, 6});
    ASSERT_TRUE(window.Ok());
    QTemporaryDir dir;
    const std::string csvPath = dir.filePath("RsltZanto.csv").toStdString();
    ResultOutputs outputs(csvPath);
    RecordingPrompt prompt;
    RecordingNotifier mainWindow;
    RecordingView view;
    FakeKeyboard keyboard;
    RecordingVoice voice;
    RecordingTools tools;
    EngineRecognizer recognizer;
    SetteiData settings{};
    // The inclusive zone 50..149 by 60..103 is 100 x 44 pixels, exactly the window's area, so
    // nothing else on the screen gets into the picture.
    settings.zoneLeft = 50;
    settings.zoneTop = 60;
    settings.zoneRight = 149;
    settings.zoneBottom = 103;
    settings.monitorInterval = 200;
    settings.sampleCount = 2;
    settings.sampleInterval = 10;
    settings.digitCount = 3;
    settings.outputKind = kOutputCsv;
    // The cycle keeps pointers to these locals; being declared after them, it is destroyed before
    // them.
    MonitorCycle cycle(settings, MonitorPorts{&prompt, &mainWindow, &view, screen.get(), &keyboard, &voice, &recognizer,
                                              &outputs, &tools});
    cycle.StartCommand();
    ASSERT_TRUE(cycle.Monitoring());
    MonitorCycleTicks::Run(cycle);
    std::ifstream file(csvPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Checked from the first comma on, since the time before it varies: number 306, a 0, three
    // digits, then 3, 0 and 6. The middle zero has to survive as a digit.
    EXPECT_NE(text.str().find(",306,0,3,3,0,6\r\n"), std::string::npos) << text.str();
    EXPECT_EQ(cycle.LastReading().value, 306);
    cycle.StopCommand();
    // The stop command takes effect in a tick, so one more is run to end the run.
    MonitorCycleTicks::Run(cycle);
    EXPECT_FALSE(cycle.Monitoring());
}

} // namespace
} // namespace zanto::monitor
