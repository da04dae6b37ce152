// The monitor cycle under a real Qt event loop, against a scripted screen and recorders.
#include "monitor/command_ids.h"
#include "monitor/monitor_cycle.h"
#include "tests/support/monitor_fakes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace zanto::monitor {
namespace {

using namespace testing;

// The cycle keeps pointers to the fakes and writes back into `settings`, so a test sets these up
// first, reaches the cycle through Cycle() and then reads what the recorders hold. Most tests run
// ticks by hand with MonitorCycleTicks::Run, which makes capture counts exact; only those that
// call Spin let the tick timer do it.
class MonitorCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir.isValid());
        csvPath = dir.filePath("RsltZanto.csv").toStdString();
        outputs = std::make_unique<ResultOutputs>(csvPath);
        // The corners are inclusive: 0..7 by 0..3 is a picture of 8 x 4 pixels, which the monitor
        // test enlarges to 32 x 16.
        settings.zoneLeft = 0;
        settings.zoneTop = 0;
        settings.zoneRight = 7;
        settings.zoneBottom = 3;
        settings.monitorInterval = 200;
        settings.sampleCount = 2;
        settings.sampleInterval = 1;
        settings.digitCount = 3;
        settings.outputKind = kOutputCsv;
        settings.iconizeWhileMonitoring = 0;
        // A picture of shade 10 reads as the digits 4 and 2, so a test that leaves the screen
        // script alone gets the number 42.
        recognizer.codes[10] = {4, 2};
    }

    // Builds the cycle on first use, after the test has adjusted the settings. `cycle.reset()`
    // makes the next call build a new one with no memory of earlier runs, while the fakes keep
    // their recordings until a test clears them.
    MonitorCycle& Cycle() {
        if (!cycle) {
            cycle =
                std::make_unique<MonitorCycle>(settings, MonitorPorts{&prompt, &mainWindow, &view, &screen, &keyboard,
                                                                      &voice, &recognizer, outputs.get(), &tools});
        }
        return *cycle;
    }

    // Binary mode keeps the \r\n line ends that the tests compare. A missing file gives an empty
    // string, so tests for "nothing written" try to open the file instead.
    std::string CsvText() const {
        std::ifstream file(csvPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs the event loop for `ms` milliseconds.
    static void Spin(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir dir;
    std::string csvPath;
    std::unique_ptr<ResultOutputs> outputs;
    SetteiData settings{};
    RecordingPrompt prompt;
    RecordingNotifier mainWindow;
    RecordingView view;
    ScriptedScreen screen;
    FakeKeyboard keyboard;
    RecordingVoice voice;
    ShadeRecognizer recognizer;
    RecordingTools tools;
    // Declared last so that it is destroyed first, while the fakes and outputs it points to still
    // exist.
    std::unique_ptr<MonitorCycle> cycle;
};

TEST_F(MonitorCycleTest, StartRefusalsSayWhyAndDoNotStart) {
    struct Case {
        const char* name;
        std::int32_t outputKind;
        std::int32_t zone[4];
        bool voiceAllowed;
        std::string text;
        std::string caption;
    };
    const Case cases[] = {
        {"default zone",
         kOutputCsv,
         {200, 200, 500, 400},
         true,
         "指定ゾーン ( 200, 200)-( 500, 400) は Max制限(300,200) より大きすぎます",
         "確認"},
        {"one column too wide",
         kOutputCsv,
         {-10, 0, 290, 10},
         true,
         "指定ゾーン ( -10,   0)-( 290,  10) は Max制限(300,200) より大きすぎます",
         "確認"},
        {"extreme zone",
         kOutputCsv,
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         true,
         "指定ゾーン (-2147483648,-2147483648)-(2147483647,2147483647) は Max制限(300,200) より大きすぎます",
         "確認"},
        {"empty zone", kOutputCsv, {5, 5, 5, 9}, true, "ゾーン設定がおかしいようです。範囲再指定してください", "確認"},
        {"upside down", kOutputCsv, {5, 9, 8, 2}, true, "ゾーン設定がおかしいようです。範囲再指定してください", "確認"},
        {"no shared block",
         kOutputSharedMemory,
         {0, 0, 7, 3},
         true,
         "共有メモリにアクセスできません。\n共有メモリ出力でのモニタができません。",
         "他の出力を選択してください"},
        {"voice refused", kOutputVoice, {0, 0, 7, 3}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.outputKind = c.outputKind;
        // Assigns the four corners at once through tuples of references; the order of the names
        // must match the order in `zone`.
        std::tie(settings.zoneLeft, settings.zoneTop, settings.zoneRight, settings.zoneBottom) =
            std::tie(c.zone[0], c.zone[1], c.zone[2], c.zone[3]);
        voice.startAllowed = c.voiceAllowed;
        prompt.messages.clear();
        cycle.reset();
        Cycle().StartCommand();
        EXPECT_FALSE(Cycle().Monitoring());
        EXPECT_FALSE(Cycle().TickArmed());
        // The voice recorder is not cleared between cases, so zero here covers all the cases run
        // so far.
        EXPECT_EQ(voice.begins, 0);
        if (c.text.empty()) {
            EXPECT_TRUE(prompt.messages.empty());
        } else {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, c.text);
            EXPECT_EQ(prompt.messages[0].caption, c.caption);
        }
    }
}

// The old file goes before the zone is checked: 0..400 is 401 columns and is refused, yet the file
// is already gone. Moving the deletion behind the zone check would break this.
TEST_F(MonitorCycleTest, CsvStartDeletesTheOldFileEvenWhenTheZoneIsRefused) {
    std::ofstream(csvPath) << "old\r\n";
    settings.zoneRight = 400;
    Cycle().StartCommand();
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_FALSE(std::ifstream(csvPath).good());
}

// An interval below 200 becomes 500, not 200: 199 turns into 500 while 200 stays. The start stores
// the raised value in the settings, which is where the test looks for it. The zone 10..309 by
// 20..219 is exactly 300 x 200, the largest accepted.
TEST_F(MonitorCycleTest, StartAcceptsTheLargestZoneAndRaisesShortIntervals) {
    struct Case {
        std::int32_t interval, expected;
    };
    for (const Case c : {Case{100, 500}, Case{-7, 500}, Case{199, 500}, Case{200, 200}, Case{750, 750}}) {
        settings.monitorInterval = c.interval;
        settings.zoneLeft = 10;
        settings.zoneTop = 20;
        settings.zoneRight = 309;
        settings.zoneBottom = 219;
        settings.iconizeWhileMonitoring = 1;
        cycle.reset();
        mainWindow.sent.clear();
        Cycle().StartCommand();
        EXPECT_TRUE(Cycle().Monitoring());
        EXPECT_TRUE(Cycle().TickArmed());
        EXPECT_EQ(settings.monitorInterval, c.expected);
        EXPECT_EQ(Cycle().Zone().width, 300);
        EXPECT_EQ(Cycle().Zone().height, 200);
        EXPECT_EQ(mainWindow.Count(kNotifyIconize), 1);
        // StopCommand only asks for the stop; the run ends in the next tick, so one has to be run
        // before Monitoring() turns false.
        Cycle().StopCommand();
        MonitorCycleTicks::Run(Cycle());
        EXPECT_FALSE(Cycle().Monitoring());
    }
    EXPECT_TRUE(prompt.messages.empty());
}

// With `held` as {true, false, true, x} the fourth entry becomes the argument of the companion's
// start. With all four held, the start command searches for data files instead: no companion start
// is added and no run begins. Between ticks kNotifyStopMonitor ends a run at once, so no tick is
// needed before the next start.
TEST_F(MonitorCycleTest, HiddenKeysChooseTheCompanionsVisibilityOrTheDataFileSearch) {
    settings.outputKind = kOutputVoice;
    keyboard.held = {true, false, true, true};
    Cycle().StartCommand();
    Cycle().Notify(kNotifyStopMonitor);
    keyboard.held = {true, false, true, false};
    Cycle().StartCommand();
    Cycle().Notify(kNotifyStopMonitor);
    EXPECT_EQ(voice.starts, (std::vector<bool>{true, false}));
    EXPECT_EQ(voice.begins, 2);

    keyboard.held = {true, true, true, true};
    Cycle().StartCommand();
    EXPECT_EQ(tools.searches, 1);
    EXPECT_EQ(voice.starts.size(), 2u);
    EXPECT_FALSE(Cycle().Monitoring());
}

// Ticks driven one after another; returns the indexes of the ticks that output something.
std::vector<int> OutputTicks(MonitorCycle& cycle, const RecordingVoice& voice, int ticks) {
    std::vector<int> outputTicks;
    for (int tick = 0; tick < ticks; ++tick) {
        // The voice recorder's list only grows while ticks run, so a changed size marks this tick
        // as one that output a number.
        const std::size_t before = voice.appended.size();
        MonitorCycleTicks::Run(cycle);
        if (voice.appended.size() != before) {
            outputTicks.push_back(tick);
        }
    }
    return outputTicks;
}

// The first tick outputs, then the same number comes again after a fixed count of ticks. The gaps
// in the table fit 3000 / interval - 1: 200 gives 15 - 1 = 14 and 750 gives 4 - 1 = 3. At 2000
// this would be 0, and the number is output on every tick.
TEST_F(MonitorCycleTest, AnUnchangedNumberIsRepeatedEveryNMinusOneTicks) {
    struct Case {
        std::int32_t interval;
        std::vector<int> outputTicks;
    };
    const Case cases[] = {
        {200, {0, 14, 28}},      {500, {0, 5, 10, 15}},      {750, {0, 3, 6, 9}},
        {1000, {0, 2, 4, 6, 8}}, {2000, {0, 1, 2, 3, 4, 5}},
    };
    settings.outputKind = kOutputVoice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        settings.monitorInterval = c.interval;
        cycle.reset();
        voice.appended.clear();
        Cycle().StartCommand();
        ASSERT_TRUE(Cycle().Monitoring());
        // Ticks count from 0, so last index + 1 runs just far enough to include the last expected
        // output: 29 ticks for an interval of 200.
        EXPECT_EQ(OutputTicks(Cycle(), voice, c.outputTicks.back() + 1), c.outputTicks);
        EXPECT_EQ(voice.appended, std::vector<std::int32_t>(c.outputTicks.size(), 42));
        Cycle().Notify(kNotifyStopMonitor);
    }
}

TEST_F(MonitorCycleTest, OnlyAPictureThatStaysTheSameIsRead) {
    // Captures 0..4 all differ; from capture 5 on the picture holds still.
    screen.shade = [](int n) { return static_cast<std::uint8_t>(n < 5 ? 100 + n : 10); };
    settings.sampleCount = 3;
    Cycle().StartCommand();
    MonitorCycleTicks::Run(Cycle());
    // The second pass finds the picture it has already read and does not call the recognizer
    // again, hence one entry for two settled passes.
    EXPECT_EQ(recognizer.seen, (std::vector<std::uint8_t>{10}));
    // 5 unstable captures, the first of the still picture, 3 equal re-captures; then the
    // immediate second pass: one capture and 3 re-captures.
    EXPECT_EQ(screen.captures, 5 + 1 + 3 + 4);
    ASSERT_EQ(mainWindow.sent.size(), 2u);
    // The argument packs three parts: the low four bits, a phase times 16 and the number times
    // 256. The first heartbeat goes with the output (phase 2), the second closes the tick (phase
    // 1). For 42 they are 1 + 32 + 10752 = 10785 and 0 + 16 + 10752 = 10768.
    EXPECT_EQ(mainWindow.sent[0], std::make_pair(kNotifyMonitorHeartbeat, 1 + 32 + 256 * 42));
    EXPECT_EQ(mainWindow.sent[1], std::make_pair(kNotifyMonitorHeartbeat, 0 + 16 + 256 * 42));
    EXPECT_EQ(view.captions, 1);
    EXPECT_TRUE(Cycle().TickArmed());
}

TEST_F(MonitorCycleTest, APictureThatKeepsChangingIsNeverOutputAndNotification155EndsTheWait) {
    // Each capture differs from the one before, even where the shade wraps from 255 to 0, so the
    // tick would wait without end.
    screen.shade = [](int n) { return static_cast<std::uint8_t>(n); };
    recognizer.codes.clear();
    Cycle().StartCommand();
    // This fires inside Run, because the tick keeps the event loop turning while it waits between
    // captures. The notification breaks off the wait itself, and the stop request must be cleared
    // afterwards or it would hit the next run.
    QTimer::singleShot(60, [this] { Cycle().Notify(kNotifyStopMonitor); });
    MonitorCycleTicks::Run(Cycle());
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_FALSE(Cycle().TickArmed());
    EXPECT_FALSE(Cycle().StopRequested());
    EXPECT_GT(screen.captures, 5);
    EXPECT_TRUE(recognizer.seen.empty());
    EXPECT_FALSE(std::ifstream(csvPath).good());
    EXPECT_GE(voice.ends, 1);
}

// Unlike the stop notification, StopCommand does not cut the wait short. The request made around
// capture 3 is looked at only when the picture has settled, and the tick then ends with no
// reading, output or heartbeat.
TEST_F(MonitorCycleTest, StopCommandDuringAnUnstableWaitEndsOnceThePictureSettles) {
    screen.shade = [](int n) { return static_cast<std::uint8_t>(n < 20 ? 100 + n : 10); };
    screen.onCapture = [this](int n) {
        if (n == 3) {
            // A zero timer makes the command arrive from the event loop, as a user's click would,
            // and not from within the capture call.
            QTimer::singleShot(0, [this] { Cycle().StopCommand(); });
        }
    };
    Cycle().StartCommand();
    MonitorCycleTicks::Run(Cycle());
    EXPECT_FALSE(Cycle().StopRequested());
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_EQ(screen.captures, 20 + 1 + 2); // waited for the picture to hold still
    EXPECT_TRUE(recognizer.seen.empty());
    EXPECT_GE(mainWindow.Count(kNotifyRefreshTitle), 2); // the stop command and the end of the run
    EXPECT_EQ(mainWindow.Count(kNotifyMonitorHeartbeat), 0);
}

// The fields after the time are the number, a 0, the count of digits and the digits. Code -2 is
// dropped, so {5, -2, 6} gives 56 with two digits; code -1 makes the whole picture unreadable and
// nothing is written. The cut keeps the last digits: 3 of {1, 2, 3, 4} gives 234, and a digit
// count of 1000 is held to six, so eight digits end as 765432.
TEST_F(MonitorCycleTest, DigitCountCutsAndDecodedValuesReachTheCsvFile) {
    struct Case {
        std::vector<std::int32_t> codes;
        std::int32_t digitCount;
        std::string line; // empty: nothing output
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 3, ",234,0,3,2,3,4\r\n\r\n\r\n"},
        {{5, -2, 6}, 3, ",56,0,2,5,6\r\n\r\n\r\n"},
        {{5, -1, 6}, 3, ""},
        {{9, 8, 7, 6, 5, 4, 3, 2}, 1000, ",765432,0,6,7,6,5,4,3,2\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digitCount);
        std::remove(csvPath.c_str());
        recognizer.codes[10] = c.codes;
        settings.digitCount = c.digitCount;
        cycle.reset();
        Cycle().StartCommand();
        MonitorCycleTicks::Run(Cycle());
        EXPECT_TRUE(Cycle().Monitoring());
        if (c.line.empty()) {
            EXPECT_FALSE(std::ifstream(csvPath).good());
            EXPECT_EQ(Cycle().LastReading().unreadable, -1);
        } else {
            const std::string text = CsvText();
            // Stops the test before the subtraction below, which is unsigned: with a text shorter
            // than the line it would wrap and substr would throw.
            ASSERT_GE(text.size(), c.line.size());
            EXPECT_EQ(text.substr(text.size() - c.line.size()), c.line);
            // The line starts with the current date, which cannot be compared exactly; the slash
            // after a four-digit year shows that it is there.
            EXPECT_EQ(text[4], '/');
        }
        Cycle().Notify(kNotifyStopMonitor);
    }
}

// The watch line: what was passed on and when, an unreadable stable picture, dropped glyphs.
TEST_F(MonitorCycleTest, TheWatchTellsTheLastNumberAnUnreadablePictureAndDroppedGlyphs) {
    recognizer.codes[10] = {1, 2, 3, 4};
    recognizer.codes[20] = {5, -1, 6};
    settings.digitCount = 3;
    int shade = 10;
    // Captured by reference, so assigning `shade` later changes the picture for the next tick.
    screen.shade = [&shade](int) { return static_cast<std::uint8_t>(shade); };
    EXPECT_EQ(Cycle().Watch().Text(WatchClock::now()), "");
    Cycle().StartCommand();
    EXPECT_EQ(Cycle().Watch().Text(WatchClock::now()), "読取り待ち");
    MonitorCycleTicks::Run(Cycle());
    EXPECT_EQ(Cycle().Watch().lastValue(), 234);
    EXPECT_EQ(Cycle().Watch().Text(WatchClock::now()), "最後: 234 (0 秒前)  ※4 文字中 下 3 桁");

    shade = 20;
    MonitorCycleTicks::Run(Cycle());
    // Text() takes the time to measure against, so a later moment stands in for waiting 12
    // seconds. The last number and the unreadable picture are timed separately, and an unreadable
    // picture does not wipe out the 234.
    const std::string unread = Cycle().Watch().Text(WatchClock::now() + std::chrono::seconds(12));
    EXPECT_EQ(unread, "最後: 234 (12 秒前)  読めません (12 秒)  ※4 文字中 下 3 桁");

    Cycle().Notify(kNotifyStopMonitor);
    EXPECT_EQ(Cycle().Watch().Text(WatchClock::now()), "");
    recognizer.codes[20] = {};
    Cycle().StartCommand();
    MonitorCycleTicks::Run(Cycle());
    // From one minute on the age is in whole minutes, rounded down: 150 seconds are 2.
    EXPECT_EQ(Cycle().Watch().Text(WatchClock::now() + std::chrono::seconds(150)), "読めません (2 分)")
        << "a new run forgets the last one; a picture with no glyph is unreadable too";
    Cycle().Notify(kNotifyStopMonitor);
}

// With a sample count of 2 a picture needs three captures, so the copy failure at capture 2
// strikes in the middle of a wait. That failure ends the run silently, while an unsupported depth
// also brings up a box.
TEST_F(MonitorCycleTest, CaptureFailuresEndTheRun) {
    screen.status = [](int n) { return n < 2 ? platform::CaptureStatus::Ok : platform::CaptureStatus::CopyFailed; };
    Cycle().StartCommand();
    MonitorCycleTicks::Run(Cycle());
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_FALSE(Cycle().TickArmed());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(voice.ends, 1);

    screen.captures = 0;
    screen.status = [](int) { return platform::CaptureStatus::UnsupportedDepth; };
    Cycle().StartCommand();
    MonitorCycleTicks::Run(Cycle());
    EXPECT_FALSE(Cycle().Monitoring());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "モニタに 32,24,16 ビットタイプ以外が指定されました");
    EXPECT_EQ(prompt.messages[0].caption, "確認");
}

// The companion's error is looked at before anything is captured, so the run ends with zero
// captures. Its text is appended to the fixed message after a blank line.
TEST_F(MonitorCycleTest, ACompanionErrorEndsTheRunWithItsMessage) {
    settings.outputKind = kOutputVoice;
    Cycle().StartCommand();
    voice.companionError = QStringLiteral("OpenWaveDF()\nファイルがありません");
    MonitorCycleTicks::Run(Cycle());
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_EQ(screen.captures, 0);
    EXPECT_EQ(voice.ends, 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "読上げ側でエラーが発生したためモニタを中断しました。\n\nOpenWaveDF()\nファイルがありません");
}

TEST_F(MonitorCycleTest, TheTickTimerRunsTheCycleFromTheEventLoop) {
    settings.outputKind = kOutputVoice;
    Cycle().StartCommand();
    Spin(1100);
    // Each tick sends one closing heartbeat and each output adds one more, so taking away the
    // outputs leaves the number of ticks.
    const int ticks = mainWindow.Count(kNotifyMonitorHeartbeat) - static_cast<int>(voice.appended.size());
    // 200 ms from the end of one tick to the start of the next, each tick a few ms long.
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 5);
    EXPECT_EQ(voice.appended, std::vector<std::int32_t>{42});
    Cycle().StopCommand();
    // The stop waits for the next tick, at most about 200 ms away; 400 ms of event loop is enough
    // to reach it.
    Spin(400);
    EXPECT_FALSE(Cycle().Monitoring());
    EXPECT_FALSE(Cycle().TickArmed());
}

TEST_F(MonitorCycleTest, TheIntervalRunsFromTheEndOfOneTick) {
    // Ticks that take a while themselves (three captures 100 ms apart) with an interval of
    // 200 ms: the next tick's first capture comes 200 ms after the previous tick ended,
    // not 200 ms after it began (which would be at once).
    settings.sampleInterval = 100;
    settings.monitorInterval = 200;
    QElapsedTimer clock;
    clock.start();
    qint64 tickEnded = -1;
    std::vector<qint64> pauses;
    // Both callbacks refer to locals that are gone before the fixture destroys the cycle, so the
    // run has to be over before the test body returns. The phase is unpacked from the argument:
    // 10785 / 16 % 16 is 2 and 10768 / 16 % 16 is 1.
    mainWindow.onNotify = [&](int id, int arg) {
        if (id == kNotifyMonitorHeartbeat && (arg / 16) % 16 == kHeartbeatPhaseTickEnd) {
            tickEnded = clock.elapsed();
        }
    };
    screen.onCapture = [&](int) {
        if (tickEnded >= 0) {
            pauses.push_back(clock.elapsed() - tickEnded);
            // Only the first capture after a tick's end measures the pause; resetting the mark
            // keeps the later captures of the same tick out.
            tickEnded = -1;
        }
    };
    Cycle().StartCommand();
    Spin(2500);
    Cycle().StopCommand();
    Spin(400);
    ASSERT_GE(pauses.size(), 2u);
    for (qint64 pause : pauses) {
        // Allows 5 ms for the rounding of timer and clock. The wide upper limit lets a busy
        // machine pass.
        EXPECT_GE(pause, 195);
        EXPECT_LT(pause, 2000);
    }
}

// Negative, huge and extreme values must still give a tick that ends, with one reading and the
// timer armed again. A sample count of 1000000000 taken literally would keep the tick from
// returning.
TEST_F(MonitorCycleTest, OddSettingsValuesStayBounded) {
    struct Case {
        std::int32_t sampleCount, sampleInterval, monitorInterval, digitCount;
    };
    const Case cases[] = {
        {-5, -100, INT_MAX, -3},
        {1000000000, 0, INT_MIN + 1, 1000},
        {10, INT_MIN, 200, 0},
    };
    settings.outputKind = 77; // no output at all
    for (const Case& c : cases) {
        settings.sampleCount = c.sampleCount;
        settings.sampleInterval = c.sampleInterval;
        settings.monitorInterval = c.monitorInterval;
        settings.digitCount = c.digitCount;
        cycle.reset();
        recognizer.seen.clear();
        Cycle().StartCommand();
        ASSERT_TRUE(Cycle().Monitoring());
        MonitorCycleTicks::Run(Cycle());
        EXPECT_EQ(recognizer.seen.size(), 1u);
        EXPECT_TRUE(Cycle().TickArmed());
        Cycle().Notify(kNotifyStopMonitor);
    }
}

// RunMonitorTest returns when the whole test is over, so the results can be checked straight after
// it. The digit cut applies here as in a run: 1234 becomes 234.
TEST_F(MonitorCycleTest, MonitorTestReadsOnceAndOffersTheBitmap) {
    prompt.answer = PromptAnswer::Yes;
    recognizer.codes[10] = {1, 2, 3, 4};
    Cycle().RunMonitorTest();
    EXPECT_FALSE(Cycle().Testing());
    EXPECT_NE(CsvText().find(",234,0,3,2,3,4\r\n"), std::string::npos);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "判定に使用した拡大RGBB データを BMP DF書込みしますか？");
    EXPECT_EQ(prompt.messages[1].text, "モニタテストが完了しました");
    EXPECT_EQ(tools.bitmaps, (std::vector<std::pair<int, int>>{{32, 16}}));
    EXPECT_EQ(view.repaints, 2);
}

// A failure while reading still leads on to the bitmap question and the closing message, whereas
// missing voice files, a missing shared block or a zone of 301 columns ends the test with its own
// message alone. No case writes the CSV file or a bitmap.
TEST_F(MonitorCycleTest, MonitorTestFailuresAndRefusals) {
    struct Case {
        const char* name;
        std::int32_t outputKind;
        std::vector<std::int32_t> codes; // empty: the engine finds nothing
        bool wavReady;
        std::int32_t zoneRight;
        std::vector<std::string> texts;
    };
    const std::string question = "判定に使用した拡大RGBB データを BMP DF書込みしますか？";
    const std::string done = "モニタテストが完了しました";
    const Case cases[] = {
        {"engine failure",
         kOutputCsv,
         {},
         true,
         7,
         {"画像から数列を取得できませんでした。\n画像不良かゾーン指定ミスと思われます。\nrtn=-1", question, done}},
        {"unreadable digit",
         kOutputCsv,
         {5, -1, 6},
         true,
         7,
         {"音声出力用情報へ変換中にエラーが発生しました", question, done}},
        {"voice files missing",
         kOutputVoice,
         {1, 2},
         false,
         7,
         {"Wav ファイルがそろっていません。\n音声出力でのモニタテストができません。"}},
        {"no shared block",
         kOutputSharedMemory,
         {1, 2},
         true,
         7,
         {"共有メモリにアクセスできません。\n共有メモリ出力でのモニタテストができません。"}},
        {"zone too large",
         kOutputCsv,
         {1, 2},
         true,
         300,
         {"指定ゾーン (   0,   0)-( 300,   3) は Max制限(300,200) より大きすぎます"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.outputKind = c.outputKind;
        settings.zoneRight = c.zoneRight;
        voice.wavReady = c.wavReady;
        recognizer.codes.clear();
        // Without an entry for the shade the recognizer itself fails (rtn=-1), which is another
        // case than an entry whose list holds an unreadable digit.
        if (!c.codes.empty()) {
            recognizer.codes[10] = c.codes;
        }
        prompt.messages.clear();
        cycle.reset();
        Cycle().RunMonitorTest();
        // Comparing the full list catches a missing, an extra or a misplaced box.
        std::vector<std::string> texts;
        for (const Message& m : prompt.messages) {
            texts.push_back(m.text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_FALSE(std::ifstream(csvPath).good());
        EXPECT_TRUE(tools.bitmaps.empty());
    }
}

// With these keys held the digit cut is off: 12345 is spoken whole although the digit count is 3.
// A debug window that fails to open is reported, but the test goes on. Full viewer slots stop it
// before anything is read or spoken.
TEST_F(MonitorCycleTest, DebugMonitorTestKeepsEveryBoxAndUsesTheDebugWindow) {
    settings.outputKind = kOutputVoice;
    keyboard.held = {true, false, true, false};
    recognizer.codes[10] = {1, 2, 3, 4, 5};
    tools.debugOpens = false;
    Cycle().RunMonitorTest();
    EXPECT_EQ(voice.spoken, std::vector<std::int32_t>{12345});
    EXPECT_EQ(voice.starts.size(), 0u); // the test plays itself, no companion
    EXPECT_EQ(tools.debugOpened, 1);
    EXPECT_EQ(tools.debugRefreshed, 1);
    ASSERT_EQ(prompt.messages.size(), 3u);
    EXPECT_EQ(prompt.messages[0].text, "デバッグウインドウの作成失敗");
    EXPECT_EQ(prompt.messages[0].caption, "確認要求");

    prompt.messages.clear();
    tools.slotsFull = true;
    Cycle().RunMonitorTest();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "これ以上Viewer を開けません\nどれかをクローズしてからやり直してください");
    EXPECT_EQ(voice.spoken.size(), 1u);
}

TEST_F(MonitorCycleTest, ClosingTheViewEndsARunningTest) {
    screen.shade = [](int n) { return static_cast<std::uint8_t>(n); }; // never settles
    // Set before the call, because RunMonitorTest does not return until the test ends; the timer
    // fires in the event loop that turns during the wait.
    QTimer::singleShot(150, [this] { Cycle().CloseView(); });
    Cycle().RunMonitorTest();
    EXPECT_FALSE(Cycle().Testing());
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages[0].text, "ユーザー中断されました");
    EXPECT_GE(voice.ends, 1);
}

TEST_F(MonitorCycleTest, Notification155EndsARunningTestAndTheNextTestRuns) {
    screen.shade = [](int n) { return static_cast<std::uint8_t>(n); };
    QTimer::singleShot(150, [this] { Cycle().Notify(kNotifyStopMonitor); });
    Cycle().RunMonitorTest();
    EXPECT_FALSE(Cycle().Testing());
    // An interrupted test has read no picture, so the bitmap question is left out and just two
    // boxes appear.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "ユーザー中断されました");
    EXPECT_EQ(prompt.messages[1].text, "モニタテストが完了しました");
    EXPECT_TRUE(recognizer.seen.empty());

    // The stop belonged to that test: a still picture is read by the next one.
    screen.shade = [](int) { return std::uint8_t{10}; };
    prompt.messages.clear();
    Cycle().RunMonitorTest();
    EXPECT_EQ(recognizer.seen, (std::vector<std::uint8_t>{10}));
    EXPECT_NE(CsvText().find(",42,0,2,4,2\r\n"), std::string::npos);
}

} // namespace
} // namespace zanto::monitor
