// A user picks a zone on the X server: a window shows a number at a known place, the
// pointer is pressed, Ctrl fixes the start, the release opens the clip viewer, one key
// widens the zone, the menu confirms it, and the settings file then holds the zone. The
// same run is repeated under QT_SCALE_FACTOR=2: the zone is in screen pixels either way.
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "platform/session_screen.h"
#include "platform/x11_screen.h"
#include "tests/support/qt_test_app.h"
#include "zone/ui/clip_canvas.h"
#include "zone/ui/clip_view.h"
#include "zone/ui/screen_scales.h"
#include "zone/ui/zone_tools.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zanto::zone::ui {
namespace {

using testing::MessageBoxAnswerer;
using testing::SaveScreenshot;

// The number window, in screen pixels.
const QRect kNumberPlace(300, 200, 160, 60);

// A window that shows "427" in black on white, placed in screen pixels.
class NumberWindow final : public QWidget {
public:
    NumberWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        const double ratio = devicePixelRatioF();
        const std::vector<ScreenScale> screens = ScreenScales();
        move(ToLogical(kNumberPlace.topLeft(), screens).toPoint());
        setFixedSize((QSizeF(kNumberPlace.size()) / ratio).toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = painter.font();
        font.setPixelSize(height() * 2 / 3);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("427"));
    }
};

// The main view's client origin in screen pixels.
QPoint ViewOrigin(const QWidget& view) {
    return ToPhysical(view.mapToGlobal(QPointF(0, 0)), ScreenScales());
}

QString ScaleSuffix() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? QStringLiteral("_scale") + qEnvironmentVariable("QT_SCALE_FACTOR")
               : QString();
}

// Runs xdotool with these words and lets the events it causes arrive.
void Xdotool(const QStringList& words) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), words);
    ASSERT_TRUE(process.waitForStarted(5000));
    const QDeadlineTimer deadline(10000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QTest::qWait(150);
}

void MoveTo(QPoint screen) {
    Xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
}

template <typename Predicate>
bool WaitFor(Predicate done, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    return done();
}

// A screen rectangle as the monitor will capture it, as an image.
QImage CaptureScreen(const QRect& rect) {
    auto screen = platform::X11Screen::Open();
    std::vector<std::uint8_t> rgb;
    if (!screen ||
        screen->CaptureZone(rect.x(), rect.y(), rect.width(), rect.height(), rgb) != platform::CaptureStatus::Ok) {
        return {};
    }
    return QImage(rgb.data(), rect.width(), rect.height(), rect.width() * 3, QImage::Format_RGB888).copy();
}

int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Under a Qt scale factor widgets see the pointer in logical pixels, so an odd screen
// pixel may come out one further; unscaled the pick is exact.
void ExpectNear(QPoint picked, QPoint pointer) {
    const int tolerance = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 1 : 0;
    EXPECT_LE(std::abs(picked.x() - pointer.x()), tolerance) << picked.x() << " vs " << pointer.x();
    EXPECT_LE(std::abs(picked.y() - pointer.y()), tolerance) << picked.y() << " vs " << pointer.y();
}

TEST(ZonePickOnScreen, MouseCtrlAndClipViewerStoreTheZone) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    testing::TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string settingsPath = dir.filePath(QStringLiteral("SetteiZT.bin")).toStdString();
    monitor::SetteiData settings{};
    monitor::SetDefaultSettings(settings);

    NumberWindow number;
    number.show();
    // The main view stand-in, well away from the number.
    QWidget view;
    view.setWindowTitle(QStringLiteral("指示待ち中"));
    view.setGeometry(40, 500, 240, 160);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&number));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(200);

    int starts = 0;
    const std::unique_ptr<platform::ScreenSource> screen = platform::OpenSessionScreen({});
    ZoneTools tools(&view, *screen, settings, {[] { return false; }, [] { return false; }, [&starts] { ++starts; }},
                    settingsPath);
    MessageBoxAnswerer answerer;

    const QPoint pointerStart = kNumberPlace.topLeft() + QPoint(5, 5);
    const QPoint pointerEnd = kNumberPlace.bottomRight() - QPoint(45, 15);
    MoveTo(pointerStart - QPoint(20, 20));
    tools.BeginPick();
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    MoveTo(pointerStart - QPoint(3, 0));
    MoveTo(pointerStart);
    const QPoint start = tools.picker().pick().lastMouse + ViewOrigin(view);
    ExpectNear(start, pointerStart);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("始点ｻｰﾁ中 (%1,%2)").arg(start.x()).arg(start.y()));
    Xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    EXPECT_EQ(tools.picker().pick().start, start);
    MoveTo((pointerStart + pointerEnd) / 2);
    MoveTo(pointerEnd);
    const QPoint end = tools.picker().pick().lastMouse + ViewOrigin(view);
    ExpectNear(end, pointerEnd);
    EXPECT_EQ(view.windowTitle(),
              QStringLiteral("終点ｻｰﾁ中 (%1,%2)-(%3,%4)").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_EQ(view.windowTitle(), QStringLiteral("指示待ち中"));
    EXPECT_FALSE(tools.picker().Picking());

    // Timer 137 opens the viewer half a second after the release.
    ASSERT_TRUE(WaitFor([&] { return tools.clipViewer() != nullptr && tools.clipViewer()->isVisible(); }));
    CClipView& viewer = *tools.clipViewer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QTest::qWait(300);
    EXPECT_EQ(viewer.ScreenZone(), (ZoneRect{start.x(), start.y(), end.x(), end.y()}));
    SaveScreenshot(viewer, QStringLiteral("clip_viewer_zoom1") + ScaleSuffix());

    // The viewer shows the screen's own pixels around the zone.
    const ZoneRect shown = viewer.ScreenZone();
    const ZoneRect inPicture = viewer.canvas().zone();
    const QRect zoneOnScreen(QPoint(shown.left, shown.top), QPoint(shown.right, shown.bottom));
    const QImage zonePicture =
        viewer.canvas().picture().copy(QRect(QPoint(inPicture.left, inPicture.top), zoneOnScreen.size()));
    EXPECT_EQ(zonePicture, CaptureScreen(zoneOnScreen));

    // Ctrl+Right widens the zone by one column to the right.
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Right")});
    EXPECT_EQ(viewer.ScreenZone(), (ZoneRect{start.x(), start.y(), end.x() + 1, end.y()}));
    viewer.Command(kCmdZoom3);
    QTest::qWait(100);
    SaveScreenshot(viewer, QStringLiteral("clip_viewer_zoom3") + ScaleSuffix());

    // The menu by its mnemonics: "ゾーンOK(&Z)", then "ゾーンOK→自動クローズ(&O)".
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+z")});
    Xdotool({QStringLiteral("key"), QStringLiteral("o")});
    ASSERT_TRUE(WaitFor([&] { return tools.clipViewer() == nullptr; }));

    monitor::SetteiData stored{};
    ASSERT_TRUE(monitor::ReadSettings(stored, settingsPath));
    EXPECT_EQ((ZoneRect{stored.zoneLeft, stored.zoneTop, stored.zoneRight, stored.zoneBottom}),
              (ZoneRect{start.x(), start.y(), end.x() + 1, end.y()}));
    EXPECT_EQ(starts, 0);
    for (const auto& message : answerer.seen()) {
        ADD_FAILURE() << "unexpected message: " << message.text.toStdString();
    }

    // The stored zone lies on the number: white background and black digits.
    const QImage captured =
        CaptureScreen(QRect(QPoint(stored.zoneLeft, stored.zoneTop), QPoint(stored.zoneRight, stored.zoneBottom)));
    EXPECT_GT(CountPixels(captured, qRgb(255, 255, 255)), 1000);
    EXPECT_GT(CountPixels(captured, qRgb(0, 0, 0)), 300);
}

TEST(ZonePickOnScreen, SameZoneUnderQtScaleFactorTwo) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        GTEST_SKIP() << "this run is the scaled one";
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=ZonePickOnScreen.MouseCtrlAndClipViewerStoreTheZone")});
    ASSERT_TRUE(child.waitForStarted(5000));
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace zanto::zone::ui
