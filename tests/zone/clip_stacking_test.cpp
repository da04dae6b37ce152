// The clip viewer under a window manager: it opens over the main window (at its centre, as
// placed) and stays above it, also when the main window is always on top and is clicked.
// Runs on the session's display with openbox; its own process, as the display is chosen
// before the application connects.
#include "tests/support/qt_test_app.h"
#include "zone/ui/clip_view.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::zone::ui {
namespace {

// The managed windows from bottom to top, as the window manager stacks them.
std::vector<WId> StackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000)) {
        return {};
    }
    std::vector<WId> order;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text)) {
        order.push_back(match.captured().toULongLong(nullptr, 16));
    }
    return order;
}

// Whether the window manager stacks `upper` above `lower`.
bool Above(const QWidget& upper, const QWidget& lower) {
    const std::vector<WId> order = StackingOrder();
    const auto up = std::find(order.begin(), order.end(), upper.winId());
    const auto low = std::find(order.begin(), order.end(), lower.winId());
    return up != order.end() && low != order.end() && up > low;
}

bool Xdotool(const QStringList& words) {
    return QProcess::execute(QStringLiteral("xdotool"), words) == 0;
}

TEST(ClipViewerStacking, OpensAndStaysAboveAnAlwaysOnTopMainWindow) {
    const char* managed = std::getenv("ZANTO_DISPLAY_WM");
    if (managed == nullptr) {
        GTEST_SKIP() << "needs ZANTO_DISPLAY_WM (scripts/session.sh with openbox installed)";
    }
    setenv("DISPLAY", managed, 1);
    testing::TestApp();

    QWidget mainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    mainWindow.setWindowTitle(QStringLiteral("main"));
    mainWindow.setGeometry(100, 100, 400, 300);
    auto* view = new QWidget(&mainWindow);
    view->setGeometry(0, 0, 300, 200);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    std::vector<std::uint8_t> picture(90 * 60 * 3, 200);
    std::vector<int> notes;
    auto* viewer = new CClipView([&notes](int id, int) { notes.push_back(id); }, view);
    viewer->HandOver(picture.data(), 90, 60, {20, 20, 69, 39}, QPoint(480, 280));
    viewer->PlaceAndShow(mainWindow.frameGeometry());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QTest::qWait(300);
    // Placed over the main window's centre, so the order decides what the user sees.
    EXPECT_TRUE(mainWindow.frameGeometry().intersects(viewer->frameGeometry()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Above(*viewer, mainWindow); }, 3000));

    // A click on the main window does not bury the viewer.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(mainWindow.winId())}));
    QTest::qWait(300);
    EXPECT_TRUE(Above(*viewer, mainWindow));
    viewer->close();
    EXPECT_EQ(notes, std::vector<int>{kNotifyClipViewerClosed});
}

} // namespace
} // namespace zanto::zone::ui
