// Zanto's side of the companion on a real X server: starting ZantoCall hidden or shown,
// reusing an attached one, replacing a stale one, closing them all, refusing a start.
#include "monitor/companion_voice_port.h"
#include "platform/wav_player.h"
#include "platform/window_finder.h"
#include "speech/companion_control.h"
#include "speech/view_voice_player.h"
#include "tests/support/companion_test_session.h"
#include "x11_map_state.h"

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zanto;
using namespace zanto::testing;

namespace {

// Answers Ok at once and keeps every text and caption, so a test can count and compare the
// messages without a dialog waiting for a user.
class RecordingPrompt : public UserPrompt {
public:
    std::vector<std::pair<QString, QString>> shown;
    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons) override {
        shown.emplace_back(text, caption);
        return PromptAnswer::Ok;
    }
};

} // namespace

TEST(CompanionWindows, HiddenCompanionIsFoundStaysUnmappedAndClosesAtTheEnd) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    const platform::WindowId window = owner.channel().CallWnd();
    // The braces build a one-element list, so this checks the number of companions and the id in
    // CallWnd together.
    EXPECT_EQ(CompanionWindows(), std::vector<platform::WindowId>{window});
    EXPECT_EQ(WindowMapState(window), MapState::Unmapped);
    // Another program mapping it directly does not make it appear.
    QProcess::execute("xdotool", {"windowmap", QString::number(window)});
    // The condition is never true, so this is a fixed wait of 500 ms. A state that must not change
    // cannot be polled for; the companion needs the time to react before the next check.
    WaitUntil([] { return false; }, 500);
    EXPECT_EQ(WindowMapState(window), MapState::Unmapped);

    speech::EndCompanionMonitoring(&owner.channel());
    // The two fields are checked without waiting: they have to be cleared by the time
    // EndCompanionMonitoring returns. The window is polled for below because it belongs to another
    // process, which ends in its own time.
    EXPECT_EQ(owner.channel().CallWnd(), 0u);
    EXPECT_EQ(owner.block().OnMonitF, 0);
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }));
    EXPECT_EQ(WindowMapState(window), MapState::Gone);
}

TEST(CompanionWindows, VisibleFlagShowsTheStatusWindow) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, true, ZANTO_BIN_DIR));
    const platform::WindowId window = owner.channel().CallWnd();
    // Attaching and mapping are separate steps of another process, so a set CallWnd does not yet
    // mean the window is on screen.
    EXPECT_TRUE(WaitUntil([&] { return WindowMapState(window) == MapState::Viewable; }));
}

TEST(CompanionWindows, AttachedCompanionIsReused) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    const auto before = CompanionWindows();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    // A second companion would need a moment to open its window; comparing at once could pass
    // before it appeared.
    WaitUntil([] { return false; }, 1000);
    EXPECT_EQ(CompanionWindows(), before);
    EXPECT_EQ(owner.channel().CallWnd(), before[0]);
}

TEST(CompanionWindows, StaleCompanionIsClosedBeforeANewStart) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    // Zero makes the channel look unattached while the old process still runs, so the next launch
    // cannot learn of it from CallWnd.
    owner.block().CallWnd = 0; // a companion left over from a run that lost track of it
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    // Had the stale one stayed, two windows would carry the title. (The new window may
    // reuse the old id: the server hands the same ids to the next client.)
    WaitUntil([] { return false; }, 1000);
    EXPECT_EQ(CompanionWindows(), std::vector<platform::WindowId>{owner.channel().CallWnd()});
    // A companion that ends leaves StbyF at 0, as the signal test below expects. A 1 here shows
    // that the old one's end did not wipe out what the new one set.
    EXPECT_EQ(owner.block().StbyF, 1);
}

TEST(CompanionWindows, ACallWndThatNamesNoCompanionCountsAsNone) {
    ChannelOwner owner;
    // A value other than zero is not enough to count as attached. If the launch took this id at
    // its word, it would reuse a companion that does not exist and none would start.
    owner.block().CallWnd = 0x7ffffff; // left by a companion that died
    ASSERT_TRUE(LaunchAttached(owner, false, ZANTO_BIN_DIR));
    EXPECT_EQ(CompanionWindows(), std::vector<platform::WindowId>{owner.channel().CallWnd()});
}

TEST(CompanionWindows, ACompanionThatEndsBeforeItAttachesIsReported) {
    CompanionTestApp();
    TempDir dir;
    const std::string program = dir.path() + "/ZantoCall";
    // C++ turns each \n into a real line break inside the shell's single quotes, so printf writes
    // a two-line script. It can be started like the real program but exits with 1 and never
    // touches the channel.
    ASSERT_EQ(std::system(("printf '#!/bin/sh\nexit 1\n' > '" + program + "' && chmod +x '" + program + "'").c_str()),
              0);
    ChannelOwner owner;
    RecordingPrompt prompt;
    auto player = platform::CreateWavPlayer();
    speech::ViewVoicePlayer viewPlayer(
        *player, prompt, [] { return std::string(); }, [](const QString&) {});
    speech::WavInventory inventory;
    // Without this the port refuses the start because of the wav files, and the script would not
    // be run at all.
    inventory.wavReady = 1;
    monitor::CompanionVoicePort port(&owner.channel(), inventory, prompt, dir.path(), viewPlayer);
    // The start itself succeeds, since the script does run. That it ended without attaching shows
    // up only later, through CompanionFailed.
    ASSERT_TRUE(port.PrepareVoiceStart(false));
    QString errorText;
    EXPECT_TRUE(WaitUntil([&] { return port.CompanionFailed(errorText); }));
    EXPECT_EQ(errorText, QStringLiteral("ZantoCall.exe の起動に失敗しました。"));
    // The port hands this failure to its caller as text and opens no message of its own, unlike a
    // start refused in PrepareVoiceStart.
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(CompanionWindows, AHiddenCompanionEndsWhenItsOwnerIsGone) {
    CompanionTestApp();
    {
        // The block removed without a close request, as when Zanto's view went away.
        std::string error;
        // The channel is made here without ChannelOwner so that the test itself decides when the
        // block goes away.
        auto channel = speech::MonitorChannel::Create(&error);
        ASSERT_TRUE(channel) << error;
        speech::CompanionMessage failure;
        ASSERT_TRUE(speech::LaunchCompanion(channel.get(), false, ZANTO_BIN_DIR, &failure)) << failure.text;
        // Wait for the attachment first: with no window open yet, the count below would be 0 at
        // once and prove nothing.
        ASSERT_TRUE(WaitUntil([&] { return channel->CallWnd() != 0; }));
        channel.reset();
        EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }, 5000));
    }
    // The program that started it is killed (here a shell standing in for Zanto).
    ChannelOwner owner;
    // The words Zanto gives it: "ZantoCall 0" (hidden).
    const QString command = QStringLiteral("'%1/ZantoCall' ZantoCall 0 & wait").arg(ZANTO_BIN_DIR);
    QProcess shell;
    // The & makes the companion a child of the shell, and wait keeps that shell alive until it is
    // killed. The owner's channel stays open meanwhile, so this half does not rest on the block
    // going away.
    shell.start("sh", {"-c", command});
    ASSERT_TRUE(owner.WaitAttached());
    // QProcess::kill sends SIGKILL to the shell alone. The companion gets no signal from it and
    // has to notice by itself that its parent is gone.
    shell.kill();
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }, 5000));
}

// A logout's SIGTERM or Ctrl+C's SIGINT ends the companion as a close request does.
TEST(CompanionWindows, ASignalToEndLetsGoOfTheChannelAsACloseDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ChannelOwner owner;
        QProcess companion;
        // QProcess starts it directly here because the test needs its process id for the signal
        // and its exit status afterwards.
        companion.start(QStringLiteral(ZANTO_BIN_DIR "/ZantoCall"), {"ZantoCall", "0"});
        // A signal sent before the companion has attached could arrive before the program is ready
        // to handle it.
        ASSERT_TRUE(owner.WaitAttached());
        ASSERT_EQ(kill(static_cast<pid_t>(companion.processId()), signal), 0);
        ASSERT_TRUE(companion.waitForFinished(10000));
        // A process that dies from a signal's default action is reported as CrashExit, so
        // NormalExit with code 0 shows that the companion handled the signal and left by its own
        // path.
        EXPECT_EQ(companion.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(companion.exitCode(), 0) << companion.readAllStandardError().toStdString();
        EXPECT_EQ(owner.channel().CallWnd(), 0u);
        EXPECT_EQ(owner.block().StbyF, 0);
    }
}

TEST(CompanionWindows, ACompanionThatAnotherUserCouldReplaceIsNotStarted) {
    CompanionTestApp();
    TempDir dir;
    ChannelOwner owner;
    speech::CompanionMessage failure;
    const std::string planted = dir.path() + "/ZantoCall";
    std::filesystem::copy_file(ZANTO_BIN_DIR "/ZantoCall", planted);
    // The copy is a working program, so the refusal can only come from the mode, which lets every
    // user write to it.
    ASSERT_EQ(chmod(planted.c_str(), 0777), 0);
    EXPECT_FALSE(speech::LaunchCompanion(&owner.channel(), false, dir.path(), &failure));
    EXPECT_EQ(failure.text, "ZantoCall が他のユーザーも書き換えられる場所にあるため、起動しません。\n" + planted);
    EXPECT_EQ(failure.caption, "モニタに入れません");
    ASSERT_EQ(chmod(planted.c_str(), 0755), 0);
    // The file's own mode is in order again, which leaves the directory as the one reason to
    // refuse: whoever may write there can put another file under the same name.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    EXPECT_FALSE(speech::LaunchCompanion(&owner.channel(), false, dir.path(), &failure)) << "its directory";
    EXPECT_EQ(CompanionWindowCount(), 0);
    // The same file where only its owner may write is started.
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
    ASSERT_TRUE(speech::LaunchCompanion(&owner.channel(), false, dir.path(), &failure)) << failure.text;
    EXPECT_TRUE(owner.WaitAttached());
}

TEST(CompanionWindows, StartIsRefusedWithTheUsersMessage) {
    CompanionTestApp();
    TempDir emptyDir;
    ChannelOwner owner;
    speech::CompanionMessage failure;
    EXPECT_FALSE(speech::LaunchCompanion(&owner.channel(), false, emptyDir.path(), &failure));
    EXPECT_EQ(failure.text, "起動ディレクトリに ZantoCall.exe が見つかりません");
    EXPECT_EQ(failure.caption, "モニタに入れません");

    RecordingPrompt prompt;
    auto player = platform::CreateWavPlayer();
    speech::ViewVoicePlayer viewPlayer(
        *player, prompt, [] { return std::string(); }, [](const QString&) {});
    speech::WavInventory incomplete;
    speech::WavInventory complete;
    complete.wavReady = 1;
    struct Case {
        speech::MonitorChannel* channel;
        const speech::WavInventory* inventory;
        std::string programDir;
        QString text;
        QString caption;
    };
    // Each row lacks exactly one thing, in turn the wav files, the channel and the program, so the
    // message shown names the check that stopped the start.
    const Case cases[] = {
        {&owner.channel(), &incomplete, ZANTO_BIN_DIR,
         "Wav ファイルがそろっていません。\n音声出力でのモニタできません。",
         "Wavファイル存在チェックメニューでチェックください"},
        {nullptr, &complete, ZANTO_BIN_DIR, "共有メモリにアクセスできません。\n音声出力でのモニタできません。",
         "他の出力を選択してください"},
        {&owner.channel(), &complete, emptyDir.path(), "起動ディレクトリに ZantoCall.exe が見つかりません",
         "モニタに入れません"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        monitor::CompanionVoicePort port(c.channel, *c.inventory, prompt, c.programDir, viewPlayer);
        EXPECT_FALSE(port.PrepareVoiceStart(false));
        // ASSERT rather than EXPECT, because the next lines index shown[0]. The list is cleared
        // for each case, so the count covers this start alone.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].first, c.text);
        EXPECT_EQ(prompt.shown[0].second, c.caption);
    }
    EXPECT_EQ(CompanionWindowCount(), 0);
}

TEST(CompanionWindows, APortWhoseChannelWasClosedActsAsIfThereWereNone) {
    CompanionTestApp();
    std::string error;
    auto channel = speech::MonitorChannel::Create(&error);
    ASSERT_TRUE(channel) << error;
    RecordingPrompt prompt;
    auto player = platform::CreateWavPlayer();
    speech::ViewVoicePlayer viewPlayer(
        *player, prompt, [] { return std::string(); }, [](const QString&) {});
    speech::WavInventory inventory;
    inventory.wavReady = 1;
    monitor::CompanionVoicePort port(channel.get(), inventory, prompt, ZANTO_BIN_DIR, viewPlayer);
    // The port was given a raw pointer, so it has to let go of the channel before reset frees it.
    port.DropChannel();
    channel.reset();
    // Each of these would touch the freed block otherwise.
    port.BeginMonitoring();
    port.AppendValue(7);
    QString errorText;
    EXPECT_FALSE(port.CompanionFailed(errorText));
    port.EndMonitoring();
    // The inventory is ready and the directory is the real one, so the dropped channel is what
    // refuses this start, with the same text as for a null channel.
    EXPECT_FALSE(port.PrepareVoiceStart(false));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].first,
              QStringLiteral("共有メモリにアクセスできません。\n音声出力でのモニタできません。"));
}

TEST(CompanionWindows, CompanionErrorReachesTheMonitorThroughThePort) {
    ChannelOwner owner;
    RecordingPrompt prompt;
    auto player = platform::CreateWavPlayer();
    speech::ViewVoicePlayer viewPlayer(
        *player, prompt, [] { return std::string(); }, [](const QString&) {});
    // The inventory stays unready because this test never starts a companion; it works on the
    // block alone.
    speech::WavInventory inventory;
    monitor::CompanionVoicePort port(&owner.channel(), inventory, prompt, ZANTO_BIN_DIR, viewPlayer);
    QString errorText;
    EXPECT_FALSE(port.CompanionFailed(errorText));
    // The test plays the companion's part by writing the error into the shared block. With ErrCnt
    // still 0, the call above reported nothing.
    owner.block().ErrCnt = 1;
    std::strcpy(owner.block().ErrMsg, "OpenWaveDF()\nno such file");
    EXPECT_TRUE(port.CompanionFailed(errorText));
    EXPECT_EQ(errorText, "OpenWaveDF()\nno such file");
    port.BeginMonitoring();
    port.AppendValue(42);
    EXPECT_EQ(owner.block().OnMonitF, 1);
    // The first value after BeginMonitoring on a fresh block lands in slot 0 of the ring.
    EXPECT_EQ(owner.block().Ring[0].Su, 42);
    port.EndMonitoring();
    EXPECT_EQ(owner.block().OnMonitF, 0);
}
