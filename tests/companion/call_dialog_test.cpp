// The companion's status window on a real X server: the value texts it shows, the hidden
// mode that never shows, and the close button. Saves a screenshot into the build tree.
#include "companion/ui/call_dialog.h"
#include "tests/support/event_waits.h"
#include "tests/support/qt_test_app.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstring>
#include <gtest/gtest.h>

using namespace zanto;
using namespace zanto::companion;

namespace {

using zanto::testing::RunFor;

// Makes a block with one number already read and an error left from earlier. Tests call it before
// they make the session, so that there is a block to attach to, and keep the result alive to
// compare the block with the window.
std::unique_ptr<speech::MonitorChannel> ChannelWithHistory() {
    std::string error;
    auto channel = speech::MonitorChannel::Create(&error);
    EXPECT_TRUE(channel) << error;
    speech::SpeechChannel& block = channel->block();
    block.ErrCnt = 3;
    std::strcpy(block.ErrMsg, "old error");
    channel->BeginMonitoring();
    // The zeroed hour does not show: the history row prints minutes and seconds, 07:05.
    std::tm time{};
    time.tm_min = 7;
    time.tm_sec = 5;
    channel->AppendNumber(345, time);
    // The first append went into slot 0. Marked completed, it appears as 2 in the newestRdF text
    // and in the history's Rd column.
    block.Ring[0].RdF = speech::kRdCompleted;
    block.OnMonitF = 0; // nothing to read: the window only displays
    return channel;
}

// Finds a widget by its object name, as a label first and then as a text box. An unknown name
// gives "<missing>", so a check for an empty text cannot pass because the widget was renamed.
QString Text(const CallDialog& dialog, const char* name) {
    if (const auto* label = dialog.findChild<QLabel*>(name)) {
        return label->text();
    }
    const auto* edit = dialog.findChild<QPlainTextEdit*>(name);
    return edit ? edit->toPlainText() : QStringLiteral("<missing>");
}

} // namespace

TEST(CallDialog, VisibleWindowShowsTheChannel) {
    zanto::testing::TestApp();
    auto channel = ChannelWithHistory();
    CompanionSession session(CallMode::Visible, SystemPlayer());
    CallDialog dialog(session);
    dialog.Open();
    // Leaves time for the two or more ticks checked below, which also refresh the texts.
    RunFor(700);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zanto－数字読上げソフト"));
    EXPECT_EQ(channel->CallWnd(), static_cast<std::uint32_t>(dialog.winId()));

    EXPECT_EQ(Text(dialog, "onMonitF"), "0");
    EXPECT_EQ(Text(dialog, "wrCnt"), "1");
    EXPECT_EQ(Text(dialog, "pntWr"), "1");
    EXPECT_EQ(Text(dialog, "pntRd"), "0");
    EXPECT_EQ(Text(dialog, "stbyF"), "1");
    EXPECT_EQ(Text(dialog, "newestRdF"), "2");
    EXPECT_EQ(Text(dialog, "lastSpoken"), "-1");
    EXPECT_EQ(Text(dialog, "errCnt"), "0"); // attaching cleared the old error
    EXPECT_EQ(Text(dialog, "errMsg"), "");
    EXPECT_TRUE(Text(dialog, "address").startsWith("0x"));
    // At least four digits, padded with zeros: tick 3 shows as 0003. No events run between the
    // last refresh and this line, so the text and the counter cannot drift apart.
    EXPECT_EQ(Text(dialog, "tickCount"), QString::asprintf("%04d", session.poller().tickCount()));
    EXPECT_GE(session.poller().tickCount(), 2);
    const QStringList history = Text(dialog, "history").split('\n', Qt::SkipEmptyParts);
    // A heading and eleven rows, oldest first. The newest number is in slot 0, so the ten rows
    // before it wrap round the ring: 1024 - 10 = 1014 is the first. Unused slots show zeros and no
    // time.
    ASSERT_EQ(history.size(), 12);
    EXPECT_EQ(history[0], QStringLiteral(" Pnt  Su  Rd  時刻"));
    EXPECT_EQ(history[1], "1014    0  0 ");
    EXPECT_EQ(history[11], "   0  345  2 07:05");

    const QString shot = QStringLiteral(ZANTO_BIN_DIR "/companion_status_window.png");
    EXPECT_TRUE(dialog.grab().save(shot)) << shot.toStdString();

    int finished = 0;
    QObject::connect(&dialog, &CallDialog::finished, [&] { ++finished; });
    // click() runs its handlers before it returns, so the signal and the cleared block can be
    // checked without running the event loop.
    dialog.findChild<QPushButton*>("close")->click();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(channel->CallWnd(), 0u);
    EXPECT_EQ(channel->block().StbyF, 0);
}

TEST(CallDialog, HiddenWindowIsNeverShown) {
    zanto::testing::TestApp();
    auto channel = ChannelWithHistory();
    CompanionSession session(CallMode::Hidden, SystemPlayer());
    CallDialog dialog(session);
    dialog.Open();
    // Two ways of showing the window are tried after Open(), since either could be called from
    // outside the dialog's own code.
    dialog.show();
    dialog.setVisible(true);
    RunFor(300);
    EXPECT_FALSE(dialog.isVisible());
    // Though not shown, the window has an id in the block, and that is how the monitoring side
    // knows its companion.
    EXPECT_NE(channel->CallWnd(), 0u);
    EXPECT_GE(session.poller().tickCount(), 1);
    EXPECT_EQ(Text(dialog, "wrCnt"), ""); // a hidden window does not refresh its texts
}

TEST(CallDialog, StandaloneDisplaysWithoutPolling) {
    zanto::testing::TestApp();
    auto channel = ChannelWithHistory();
    CompanionSession session(CallMode::Standalone, SystemPlayer());
    CallDialog dialog(session);
    dialog.Open();
    RunFor(500);
    EXPECT_TRUE(dialog.isVisible());
    // No tick ran, so the "1" in the next check was filled in by the window itself.
    EXPECT_EQ(session.poller().tickCount(), 0);
    EXPECT_EQ(Text(dialog, "wrCnt"), "1");
    EXPECT_EQ(dialog.font().pointSize(), 11);
    // With no tick to refresh it, a paint shows the block as it is now.
    channel->AppendNumber(678);
    // repaint() paints at once, unlike update(), so the new texts can be read on the next line.
    dialog.repaint();
    EXPECT_EQ(Text(dialog, "wrCnt"), "2");
    EXPECT_EQ(Text(dialog, "pntWr"), "2");
}
