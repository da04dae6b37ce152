/*
 * Tests three players built on one scripted device, which records open, play and close calls and
 * ends each file as the test dictates. The companion player waits for each file to end and reports
 * errors into the shared channel. The view player waits too but shows errors in a prompt, while
 * the test player starts a file and returns at once. Waiting needs a Qt application object, so the
 * tests obtain one before they play anything.
 */
#include "speech/companion_voice_player.h"
#include "speech/view_voice_player.h"
#include "speech/wav_test_player.h"
#include "tests/support/core_app.h"
#include "tests/support/scripted_player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zanto::speech;
using namespace zanto::speech::testing;
using ::testing::ElementsAre;

namespace {

QCoreApplication& App() {
    return zanto::testing::TestCoreApp("voice_players_test");
}

// Keeps each message and answers Ok at once, so a test can count the prompts and no dialog holds
// it up.
struct RecordingPrompt : zanto::UserPrompt {
    std::vector<std::pair<QString, QString>> shown;
    zanto::PromptAnswer Ask(const QString& text, const QString& caption, zanto::PromptButtons) override {
        shown.emplace_back(text, caption);
        return zanto::PromptAnswer::Ok;
    }
};

// Zanto's channel with the files 000..100 published, and the companion attached to it.
class CompanionPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        std::string error;
        zanto = MonitorChannel::Create(&error, name);
        ASSERT_TRUE(zanto) << error;
        WavInventory inventory;
        // Nothing above 100 is published, so 345 has to be read as 300 and 045, and the tests can
        // make one part fail.
        for (int n = 0; n <= 100; ++n)
            inventory.wavExist[static_cast<std::size_t>(n)] = 1;
        zanto->PublishInventory("/voice", inventory);
        companion = CompanionChannel::Attach(9, &error, name);
        ASSERT_TRUE(companion) << error;
        // The voice player is handed the scripted player by reference and the channel as a raw
        // pointer. It is declared last in the fixture, so it is destroyed before both of them.
        voice = std::make_unique<CompanionVoicePlayer>(player, companion.get());
    }

    const std::string name = "ZantoTest_players_" + std::to_string(getpid());
    std::unique_ptr<MonitorChannel> zanto;
    std::unique_ptr<CompanionChannel> companion;
    ScriptedPlayer player;
    std::unique_ptr<CompanionVoicePlayer> voice;
};

} // namespace

TEST_F(CompanionPlayerTest, AMissingFileIsReportedAndTheRestOfTheNumberIsRead) {
    player.openErrors["300.WAV"] = "ファイルがありません";
    // The result is still true: a file that cannot be opened is skipped, neither played nor
    // closed, and the reading goes on with 045.
    EXPECT_TRUE(voice->SpeakNumber(345));
    EXPECT_THAT(player.calls, ElementsAre("open 300.WAV", "open 045.WAV", "play 045.WAV", "close 045.WAV"));
    EXPECT_EQ(zanto->ErrCnt(), 1);
    EXPECT_EQ(zanto->ErrMsg(), "OpenWaveDF()\nファイルがありません");
    EXPECT_FALSE(voice->DeviceOpen());
    EXPECT_EQ(voice->PlayState(), kPlayIdle);
}

TEST_F(CompanionPlayerTest, AbnormalEndingsStopTheNumberAndOnlyAnAbortIsReported) {
    // The number 2345 would be read as 002, 1000, 300 and 045. Each of these endings comes in the
    // first file, so the other three must not be opened.
    const struct {
        Ending ending;
        int errors;
    } cases[] = {{Ending::Aborted, 1}, {Ending::Superseded, 0}, {Ending::Failure, 0}};
    for (const auto& c : cases) {
        // The player and the channel serve all three rounds. The calls are therefore cleared, and
        // the error count, which keeps growing, is compared with its value before the round.
        player.calls.clear();
        player.endings["002.WAV"] = c.ending;
        int repaints = 0;
        // Replaces the handler of the round before, whose counter no longer exists.
        voice->SetRepaintHandler([&] { ++repaints; });
        const std::int32_t before = zanto->ErrCnt();
        EXPECT_FALSE(voice->SpeakNumber(2345));
        EXPECT_THAT(player.calls, ElementsAre("open 002.WAV", "play 002.WAV", "close 002.WAV"));
        EXPECT_EQ(zanto->ErrCnt() - before, c.errors);
        EXPECT_EQ(repaints, 1);
        EXPECT_EQ(voice->PlayState(), kPlayIdle);
        EXPECT_FALSE(voice->DeviceOpen());
    }
}

TEST_F(CompanionPlayerTest, AnAbortedReadingStaysStartedAndTheSameNumberIsReadAgain) {
    player.endings["045.WAV"] = Ending::Aborted;
    zanto->BeginMonitoring();
    zanto->AppendNumber(45);
    std::int32_t lastSpoken = -1;
    const auto speak = [this](std::int32_t n) { return voice->SpeakNumber(n); };
    // The poll returns false when the reading failed. lastSpoken is then not set to 45, which is
    // why the second 45 below is spoken and not passed as a repeat.
    EXPECT_FALSE(PollChannel(*companion, lastSpoken, speak));
    EXPECT_EQ(zanto->block().Ring[0].RdF, kRdStarted);
    EXPECT_EQ(zanto->ErrCnt(), 1);
    EXPECT_EQ(zanto->ErrMsg(),
              "OnMidiNotify-MCI_NOTIFY_ABORTED\nMidi Abort : 4 " + std::to_string(player.DeviceId()) + "\n");

    // Without the scripted abort the next reading of 45 ends normally.
    player.endings.clear();
    zanto->AppendNumber(45);
    EXPECT_TRUE(PollChannel(*companion, lastSpoken, speak));
    EXPECT_EQ(zanto->block().Ring[1].RdF, kRdCompleted);
    EXPECT_EQ(lastSpoken, 45);
}

TEST_F(CompanionPlayerTest, AStartThatFailsIsSilentAndEndsByTheGuard) {
    player.playErrors["007.WAV"] = "busy";
    // The device sends no end notice after a failed start, so only the player's own time limit can
    // end the wait. The file is still closed and the result is true.
    player.endings["007.WAV"] = Ending::Never;
    EXPECT_TRUE(voice->PlayVoiceFile("007.WAV"));
    EXPECT_EQ(zanto->ErrCnt(), 0);
    EXPECT_THAT(player.calls, ElementsAre("open 007.WAV", "play 007.WAV", "close 007.WAV"));
}

// Timing rules of their own: generous bounds that a loaded machine cannot break, but that
// catch a coarse timer (5 % early) or a missing wait.
TEST_F(CompanionPlayerTest, AFailedStartWaitsOutTheFiveSecondGuard) {
    player.playErrors["007.WAV"] = "busy";
    player.endings["007.WAV"] = Ending::Never;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(voice->PlayVoiceFile("007.WAV"));
    const qint64 ms = clock.elapsed();
    // Ten milliseconds of tolerance under 5000. A timer that fires 5 % early would end at 4750 and
    // fail here.
    EXPECT_GE(ms, 4990);
    EXPECT_LT(ms, 9000);
}

TEST_F(CompanionPlayerTest, ANumberEndsWithTheHalfSecondPause) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(voice->SpeakNumber(45));
    const qint64 ms = clock.elapsed();
    EXPECT_THAT(player.calls, ElementsAre("open 045.WAV", "play 045.WAV", "close 045.WAV"));
    // The file ends as scripted, so the time measured is mainly the pause after the number. A
    // timer 5 % early would give 475 ms of the 500 and be caught.
    EXPECT_GE(ms, 495);
    EXPECT_LT(ms, 4000);
}

TEST_F(CompanionPlayerTest, AnEntryAppendedWhileANumberIsReadIsReadNext) {
    zanto->BeginMonitoring();
    zanto->AppendNumber(45);
    std::int32_t lastSpoken = -1;
    std::vector<std::int32_t> spoken;
    const auto speak = [&](std::int32_t n) {
        spoken.push_back(n);
        // Only the reading of 45 appends; without this condition the reading of 67 would append
        // another entry.
        if (n == 45) {
            zanto->AppendNumber(67); // arrives while 45 is being read
        }
        return voice->SpeakNumber(n);
    };
    EXPECT_TRUE(PollChannel(*companion, lastSpoken, speak));
    // The read pointer is the write pointer as it was when the reading began.
    EXPECT_EQ(zanto->block().PntRd, 1);
    EXPECT_EQ(zanto->block().PntWr, 2);
    EXPECT_EQ(zanto->block().Ring[0].RdF, kRdCompleted);
    EXPECT_EQ(zanto->block().Ring[1].RdF, kRdUnread);
    EXPECT_TRUE(PollChannel(*companion, lastSpoken, speak));
    EXPECT_EQ(spoken, (std::vector<std::int32_t>{45, 67}));
    EXPECT_EQ(zanto->block().PntRd, 2);
    // The pointers are equal again, so the poll has nothing to read and returns false.
    EXPECT_FALSE(PollChannel(*companion, lastSpoken, speak));
}

TEST(CompanionPlayerQuit, TheProgramEndingEndsTheWaitWithFailure) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Quitting ends the application, so this runs in a process of its own, and the threadsafe
    // style starts the test program afresh for it. The outer timer fires only once exec() is
    // running, since quit() has no effect before that.
    EXPECT_EXIT(
        {
            ScriptedPlayer player;
            player.endings["001.WAV"] = Ending::Never;
            CompanionVoicePlayer voice(player, nullptr);
            bool played = true;
            bool paused = true;
            QTimer::singleShot(0, [&] {
                // Set before the playback blocks, so that it fires inside the wait 50 ms later.
                QTimer::singleShot(50, [] { QCoreApplication::quit(); });
                // Both results start as true and both must turn false for exit code 0. The pause
                // after the file has to fail as well, or a number would go on after the program
                // was told to quit.
                played = voice.PlayVoiceFile("001.WAV");
                paused = voice.Pause();
            });
            App().exec();
            std::_Exit(!played && !paused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ViewVoicePlayer, FailuresAreShownAndTheNumberGoesOn) {
    App();
    ScriptedPlayer player;
    player.openErrors["300.WAV"] = "開けません";
    player.playErrors["045.WAV"] = "再生できません";
    RecordingPrompt prompt;
    QString windowText;
    ViewVoicePlayer voice(
        player, prompt, [] { return std::string("/voice"); }, [&](const QString& text) { windowText = text; });
    WavInventory inventory;
    for (int n = 0; n <= 100; ++n)
        inventory.wavExist[static_cast<std::size_t>(n)] = 1;
    // The digit flag below is false, so the number 1345 decides the files: 1000, 300 and 045, with
    // no 001 in front of the thousand.
    const std::int32_t digits[] = {1, 3, 4, 5};
    voice.SpeakDigits(digits, false, 1345, inventory);

    EXPECT_THAT(player.calls, ElementsAre("open 1000.WAV", "play 1000.WAV", "close 1000.WAV", "open 300.WAV",
                                          "open 045.WAV", "play 045.WAV", "close 045.WAV"));
    // One prompt for the file that could not be opened and one for the file that could not be
    // started. The first file is not closed because it was never open; the second is.
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].first, "開けません");
    EXPECT_EQ(prompt.shown[0].second, "");
    EXPECT_EQ(prompt.shown[1].first, "再生できません");
    EXPECT_EQ(windowText, "Wave DF エラー");
    EXPECT_FALSE(voice.DeviceOpen());
}

TEST(ViewVoicePlayer, EveryEndingEndsTheWait) {
    App();
    ScriptedPlayer player;
    // 004.WAV is left out on purpose and takes the scripted player's normal ending. Unlike the
    // companion player, this one returns true after an abort and shows no message for it.
    player.endings = {{"001.WAV", Ending::Aborted}, {"002.WAV", Ending::Failure}, {"003.WAV", Ending::Superseded}};
    RecordingPrompt prompt;
    ViewVoicePlayer voice(
        player, prompt, [] { return std::string("/voice"); }, nullptr);
    for (const char* name : {"001.WAV", "002.WAV", "003.WAV", "004.WAV"})
        EXPECT_TRUE(voice.PlayVoiceFile(name)) << name;
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(WavTestPlayer, StartsWithoutWaitingAndClosesThePreviousFile) {
    App();
    ScriptedPlayer player;
    player.openErrors["bad.wav"] = "壊れています";
    RecordingPrompt prompt;
    QString title;
    {
        // The inner block ends the tester's life before the last check, because its destructor has
        // to close the file still playing.
        WavTestPlayer tester(player, prompt, [&](const QString& text) { title = text; });
        EXPECT_TRUE(tester.Start("/x/a.wav"));
        EXPECT_TRUE(tester.Start("/x/b.wav"));
        // There is no close for b.wav: Start returned while it was still playing. The close of
        // a.wav comes before the open of b.wav, so the device holds one file at a time.
        EXPECT_THAT(player.calls, ElementsAre("open a.wav", "play a.wav", "close a.wav", "open b.wav", "play b.wav"));
        EXPECT_TRUE(prompt.shown.empty());

        EXPECT_FALSE(tester.Start("/x/bad.wav"));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].first, "壊れています");
        // A failed start leaves this title in place of a file name.
        EXPECT_EQ(title, "無題");

        // Drops the earlier calls, so the close expected at the end can only belong to c.wav.
        player.calls.clear();
        EXPECT_TRUE(tester.Start("/x/c.wav"));
    }
    EXPECT_THAT(player.calls, ElementsAre("open c.wav", "play c.wav", "close c.wav"));
}
