// Zanto end to end, as a user drives it: a number-display window shows a number, the
// real Zanto (and, for voice output, the real ZantoCall) is worked with the mouse and
// the keyboard through xdotool, and what reaches the CSV file, the shared block and
// the sound server is checked. Screenshots land in the build tree's "screenshots".
#include "speech/companion_control.h"
#include "tests/support/accessibility_bus.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"
#include "tests/support/zanto_programs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace zanto::testing {
namespace {

const QPoint kNumberPlace(40, 40);
constexpr int kFirstReadingMs = 90000; // start-up, first stable picture, engine; ASan on a busy machine
constexpr int kReadingMs = 45000;

bool IsIdleTitle(const QString& title) {
    return title == QLatin1String(kIdleTitle);
}

class ZantoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
        TestApp();
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(display.Start(kNumberPlace, QStringLiteral("1089")));
    }

    // Writes the settings (zone on the shown digits), then starts Zanto.
    void StartZanto(const monitor::SetteiData& settings) {
        ASSERT_TRUE(dir.WriteSettings(settings));
        ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();
    }

    void StartMonitoring() {
        ASSERT_TRUE(zanto.Menu(kMenuStart));
        ASSERT_TRUE(
            zanto.WaitTitle([](const QString& title) { return title.contains(QStringLiteral("モニタ中")); }, 20000))
            << zanto.Title().toStdString();
    }

    // Stops monitoring from the menu and closes the program, which must end cleanly.
    void StopAndClose() {
        ASSERT_TRUE(zanto.Menu(kMenuStop));
        ASSERT_TRUE(zanto.WaitTitle(IsIdleTitle, 30000)) << zanto.Title().toStdString();
        ASSERT_TRUE(zanto.RequestClose());
        EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
    }

    ProgramDir dir;
    NumberDisplay display;
    ZantoRun zanto;
};

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the message box `box` (caption 確認) says `message` to a screen reader, then
// answers it with Enter.
void ExpectMessageAndAnswer(AccessibilityBus& accessibility, WindowId box, const QString& message) {
    QStringList texts;
    EXPECT_TRUE(PollUntil(
        [&] {
            texts = accessibility.TextsInWindow(QStringLiteral("確認"));
            return texts.contains(message);
        },
        20000))
        << texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(TypeKeys(box, {"Return"}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(box); }, 10000));
}

// The value of the newest line that another process finds in the shared block; -1 when
// the block is missing or holds no line.
int SharedBlockValue() {
    QProcess reader;
    reader.start(QStringLiteral(ZANTO_BIN_DIR "/zanto-output"), {});
    if (!reader.waitForFinished(10000) || reader.exitCode() != 0) {
        return -1;
    }
    const QStringList fields = QString::fromLatin1(reader.readAllStandardOutput())
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed()
                                   .split(QLatin1Char(','));
    bool ok = false;
    const int value = fields.size() > 2 ? fields[2].toInt(&ok) : -1;
    return ok ? value : -1;
}

TEST_F(ZantoEndToEnd, ZonePickedWithTheMouseIsMonitoredIntoTheCsvFile) {
    ASSERT_NO_FATAL_FAILURE(StartZanto(dir.Settings(monitor::kOutputCsv, QRect(200, 200, 301, 201))));

    // "ゾーン始点指定": press inside the main view, drag to the digits' top-left corner,
    // fix it with Ctrl, drag to their bottom-right corner and release.
    const QPoint start = display.digits().topLeft();
    const QPoint end = display.digits().bottomRight() - QPoint(1, 0);
    const QPoint pressAt = kMainWindowPlace.topLeft() + QPoint(150, 200);
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(pressAt.x()), QString::number(pressAt.y())}));
    ASSERT_TRUE(zanto.Menu(kMenuPickZone));
    const std::vector<QStringList> gesture = {
        {"mousedown", "1"},
        {"mousemove", QString::number(start.x() + 30), QString::number(start.y() + 20)},
        {"mousemove", QString::number(start.x()), QString::number(start.y())},
        {"keydown", "ctrl"},
        {"keyup", "ctrl"},
        {"mousemove", QString::number((start.x() + end.x()) / 2), QString::number((start.y() + end.y()) / 2)},
        {"mousemove", QString::number(end.x()), QString::number(end.y())},
        {"mouseup", "1"},
    };
    for (const QStringList& step : gesture) {
        ASSERT_TRUE(Xdotool(step)) << step.join(' ').toStdString();
        Settle(150);
    }

    // The clip viewer opens half a second after the release; Ctrl+Right widens the zone
    // by one column, and "ゾーンOK→自動クローズ→モニタ開始" stores it and starts monitoring.
    const std::string viewerTitle = "モニタゾーン設定（クリップ画像Viewer 1倍表示）";
    const std::vector<WindowId> viewers = WaitForNewWindows(viewerTitle, {}, 30000);
    ASSERT_EQ(viewers.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(viewers.front()); }, 10000));
    Settle(500);
    SaveScreen(QStringLiteral("e2e_clip_viewer"));
    ASSERT_TRUE(TypeKeys(viewers.front(), {"ctrl+Right"}));
    ASSERT_TRUE(TypeKeys(viewers.front(), {"alt+z", "m"}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(viewers.front()); }, 20000));

    monitor::SetteiData stored{};
    ASSERT_TRUE(dir.ReadSettings(&stored));
    EXPECT_EQ(QRect(QPoint(stored.zoneLeft, stored.zoneTop), QPoint(stored.zoneRight, stored.zoneBottom)),
              QRect(start, end + QPoint(1, 0)));

    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, kFirstReadingMs))
        << "title " << zanto.Title().toStdString() << "\nCSV:\n"
        << dir.CsvText().toStdString();
    EXPECT_TRUE(zanto.Title().contains(QStringLiteral("モニタ中 1089"))) << zanto.Title().toStdString();
    SaveScreen(QStringLiteral("e2e_monitoring_csv"));

    ASSERT_TRUE(display.Show(QStringLiteral("2760")));
    const qint64 changed = display.paintedAt();
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 2760; }, kReadingMs)) << dir.CsvText().toStdString();
    std::printf("number change on screen to CSV line: %lld ms\n", static_cast<long long>(Now() - changed));

    // Every line the file holds is one of the two numbers: no misreading on the way.
    for (const QString& line : dir.CsvText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString value = line.section(QLatin1Char(','), 2, 2);
        EXPECT_TRUE(value == QLatin1String("1089") || value == QLatin1String("2760")) << line.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(StopAndClose());
}

TEST_F(ZantoEndToEnd, SharedMemoryOutputIsReadByAnotherProcess) {
    ASSERT_NO_FATAL_FAILURE(StartZanto(dir.Settings(monitor::kOutputSharedMemory, display.digits())));

    // The monitor conditions dialog, looked at before the run.
    ASSERT_TRUE(zanto.Menu(kMenuConditions));
    const std::vector<WindowId> dialogs = WaitForNewWindows("モニタ条件設定", {}, 20000);
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(dialogs.front()); }, 10000));
    Settle(500);
    SaveScreen(QStringLiteral("e2e_conditions_dialog"));
    ASSERT_TRUE(TypeKeys(dialogs.front(), {"Escape"}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(dialogs.front()); }, 10000));

    ASSERT_NO_FATAL_FAILURE(StartMonitoring());
    ASSERT_TRUE(PollUntil([] { return SharedBlockValue() == 1089; }, kFirstReadingMs)) << zanto.Title().toStdString();
    ASSERT_TRUE(display.Show(QStringLiteral("345")));
    const qint64 changed = display.paintedAt();
    ASSERT_TRUE(PollUntil([] { return SharedBlockValue() == 345; }, kReadingMs));
    std::printf("number change on screen to shared block: %lld ms\n", static_cast<long long>(Now() - changed));
    ASSERT_NO_FATAL_FAILURE(StopAndClose());

    // The block goes with the program.
    EXPECT_EQ(SharedBlockValue(), -1);
}

TEST_F(ZantoEndToEnd, VoiceOutputIsSpokenByTheCompanion) {
    // A complete voice set in which the two numbers shown have tones of their own and
    // every other file shares one filler tone.
    const std::string voices = dir.File("voices");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(voices)));
    constexpr int kFiller = 300;
    constexpr int kTone72 = 700;
    constexpr int kTone345 = 1100;
    constexpr int kWarmUp = 1500;
    ASSERT_TRUE(MakeToneVoiceSet(voices, kFiller, {{72, kTone72}, {345, kTone345}}));
    ASSERT_TRUE(MakeTone(dir.File("warm.wav"), kWarmUp, 0.3));
    const std::vector<int> tones = {kFiller, kTone72, kTone345, kWarmUp};

    ASSERT_TRUE(display.Show(QStringLiteral("72")));
    monitor::SetteiData settings = dir.Settings(monitor::kOutputVoice, display.digits());
    settings.digitCount = 3;
    ASSERT_TRUE(monitor::StorePathField(settings.wavDir, voices));
    ASSERT_NO_FATAL_FAILURE(StartZanto(settings));

    SinkRecorder recorder(dir.File("record.raw"));
    ASSERT_TRUE(recorder.Start());
    const qint64 recordingStarted = Now();
    auto heard = [&](int hz) { return HeardTone(dir.File("record.raw"), tones, hz); };

    // Wake the null sink before the companion speaks.
    ASSERT_TRUE(WakeNullSink(dir.File("record.raw"), tones, dir.File("warm.wav"), kWarmUp));

    const std::vector<WindowId> companionsBefore = platform::FindWindowsByTitle(speech::kCompanionTitle);
    ASSERT_NO_FATAL_FAILURE(StartMonitoring());
    // Zanto starts its companion hidden.
    const std::vector<WindowId> companions = WaitForNewWindows(speech::kCompanionTitle, companionsBefore, 30000);
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_FALSE(WindowMapped(companions.front()));

    ASSERT_TRUE(PollUntil([&] { return heard(kTone72); }, kFirstReadingMs)) << zanto.Title().toStdString();
    SaveScreen(QStringLiteral("e2e_monitoring_voice"));
    ASSERT_TRUE(display.Show(QStringLiteral("345")));
    const qint64 changed = display.paintedAt();
    ASSERT_TRUE(PollUntil([&] { return heard(kTone345); }, kReadingMs));
    // Let the file play out and any unwanted repetition show up.
    Settle(1500);
    std::vector<ToneRun> sounds = Sounds(ToneRuns(recorder.Stop(), tones));
    std::erase_if(sounds, [](const ToneRun& run) { return run.hz == kWarmUp; });
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].hz, kTone72);
    EXPECT_EQ(sounds[1].hz, kTone345);
    EXPECT_NEAR(sounds[1].length, 0.4, 0.06);
    std::printf("number change on screen to its first sound: %.0f ms\n",
                static_cast<double>(recordingStarted - changed) + sounds[1].start * 1000);

    ASSERT_NO_FATAL_FAILURE(StopAndClose());
    EXPECT_TRUE(
        PollUntil([&] { return platform::FindWindowsByTitle(speech::kCompanionTitle) == companionsBefore; }, 20000));
}

// The same, under a window manager.
class ZantoUnderWindowManager : public ZantoEndToEnd {
protected:
    void SetUp() override {
        if (const std::string why = UseManagedDisplay(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        ZantoEndToEnd::SetUp();
    }
};

TEST_F(ZantoUnderWindowManager, RestoringTheIconisedWindowEndsMonitoring) {
    monitor::SetteiData settings = dir.Settings(monitor::kOutputCsv, display.digits());
    settings.iconizeWhileMonitoring = 1;
    ASSERT_NO_FATAL_FAILURE(StartZanto(settings));

    // Restored as a task bar does it (the window manager is asked to activate the window),
    // then from the keyboard with the window manager's switcher, Alt+Tab.
    const struct {
        const char* how;
        QStringList xdotool;
        int read;     // the number on the screen while monitoring
        QString next; // the number put there once the run has ended
    } restores[] = {
        {"task bar", {"windowactivate", QString::number(zanto.mainWindow())}, 1089, QStringLiteral("2760")},
        {"Alt+Tab", {"key", "--clearmodifiers", "alt+Tab"}, 2760, QStringLiteral("1089")},
    };
    for (const auto& restore : restores) {
        SCOPED_TRACE(restore.how);
        ASSERT_NO_FATAL_FAILURE(StartMonitoring());
        // The window manager takes the window down when Zanto asks to be iconised.
        ASSERT_TRUE(PollUntil([&] { return !WindowMapped(zanto.mainWindow()); }, 20000));
        // Monitoring goes on while the window is iconised.
        ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == restore.read; }, kFirstReadingMs));
        EXPECT_TRUE(zanto.Monitoring()) << zanto.Title().toStdString();

        ASSERT_TRUE(Xdotool(restore.xdotool));
        ASSERT_TRUE(zanto.WaitTitle(IsIdleTitle, 30000)) << zanto.Title().toStdString();
        EXPECT_TRUE(WindowMapped(zanto.mainWindow()));
        // Nothing is read any more.
        ASSERT_TRUE(display.Show(restore.next));
        EXPECT_FALSE(PollUntil([&] { return dir.NewestCsvValue() != restore.read; }, 5000))
            << dir.CsvText().toStdString();
    }

    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
}

TEST_F(ZantoEndToEnd, ClosingDuringMonitoringIsRefusedWithItsMessage) {
    // The message box's text is read back through the accessibility bus.
    AccessibilityBus accessibility;
    ASSERT_TRUE(accessibility.Start());
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, display.digits())));
    ASSERT_TRUE(zanto.Start(dir, accessibility.ProgramEnvironment())) << zanto.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(StartMonitoring());
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, kFirstReadingMs));

    const std::vector<WindowId> before = platform::FindWindowsByTitle("確認");
    ASSERT_TRUE(zanto.RequestClose());
    const std::vector<WindowId> boxes = WaitForNewWindows("確認", before, 20000);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(boxes.front()); }, 10000));
    Settle(500);
    SaveScreen(QStringLiteral("e2e_close_refused"));
    const QString message =
        QStringLiteral("モニタ中です。「モニタＸ］ボタンクリックで\nモニタを停止させてからクローズしてください。");
    ASSERT_NO_FATAL_FAILURE(ExpectMessageAndAnswer(accessibility, boxes.front(), message));
    // Still running and still monitoring.
    EXPECT_EQ(zanto.WaitForExit(0), -1);
    EXPECT_TRUE(zanto.Monitoring()) << zanto.Title().toStdString();
    ASSERT_NO_FATAL_FAILURE(StopAndClose());
}

TEST_F(ZantoEndToEnd, ASettingsFileThatCannotBeReadIsReportedOnceAndKeptAtClose) {
    AccessibilityBus accessibility;
    ASSERT_TRUE(accessibility.Start());
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, display.digits())));
    const QString settingsPath = QString::fromStdString(dir.File("SetteiZT.bin"));
    const QByteArray before = ReadWholeFile(settingsPath);
    // Held by another program for the whole start, so it cannot be read.
    const int holder = open(dir.File("SetteiZT.bin").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    const std::vector<WindowId> known = platform::FindWindowsByTitle("確認");
    ASSERT_TRUE(zanto.Start(dir, accessibility.ProgramEnvironment())) << zanto.Output().toStdString();
    const std::vector<WindowId> boxes = WaitForNewWindows("確認", known, 20000);
    close(holder);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(boxes.front()); }, 10000));
    const QString message =
        QStringLiteral("設定ファイルを読み込めません。\n") + settingsPath +
        QStringLiteral("\nこのファイルの設定は使わず、初期設定で動作します。このファイルは書き換えません。");
    ASSERT_NO_FATAL_FAILURE(ExpectMessageAndAnswer(accessibility, boxes.front(), message));
    Settle(500);
    EXPECT_TRUE(std::ranges::none_of(WaitForNewWindows("確認", known, 0), WindowMapped)) << "told once";

    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
    EXPECT_EQ(ReadWholeFile(settingsPath), before) << "the close leaves the file as it was";
}

} // namespace
} // namespace zanto::testing
