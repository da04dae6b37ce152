// The end that the system asks for (a logout's SIGTERM, `kill`, Ctrl+C's SIGINT): the real
// Zanto, monitoring with its companion reading aloud, ends as on a close request.
#include "speech/companion_control.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"
#include "tests/support/zanto_programs.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

// On Linux a POSIX shared memory object shows up as a file under /dev/shm, so a plain file check
// tells whether it exists without attaching to it.
bool BlockExists(const char* name) {
    return QFile::exists(QStringLiteral("/dev/shm/%1").arg(QLatin1String(name)));
}

TEST(ZantoTermination, ASignalEndsMonitoringAndTheProgramAsACloseRequestDoes) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    // A signal ends the program, so each of the two gets a run of its own with a fresh directory,
    // number display and Zanto.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramDir dir;
        ASSERT_TRUE(dir.ok());
        NumberDisplay display;
        ASSERT_TRUE(display.Start(QPoint(40, 40), QStringLiteral("72")));
        const std::string voices = dir.File("voices");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(voices)));
        // No number is given its own tone: nothing here listens to the sound, and the companion
        // only needs a set of files to read from.
        ASSERT_TRUE(MakeToneVoiceSet(voices, 300, {}));
        monitor::SetteiData settings = dir.Settings(monitor::kOutputVoice, display.digits());
        ASSERT_TRUE(monitor::StorePathField(settings.wavDir, voices));
        ASSERT_TRUE(dir.WriteSettings(settings));
        ZantoRun zanto;
        ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();

        // Companions that were already open are noted before the start. The wait below then counts
        // new ones only, and the end of the run must bring exactly this list back.
        const std::vector<WindowId> companionsBefore = platform::FindWindowsByTitle(speech::kCompanionTitle);
        ASSERT_TRUE(zanto.Menu(kMenuStart));
        ASSERT_TRUE(
            zanto.WaitTitle([](const QString& title) { return title.contains(QStringLiteral("モニタ中")); }, 20000))
            << zanto.Title().toStdString();
        ASSERT_EQ(WaitForNewWindows(speech::kCompanionTitle, companionsBefore, 30000).size(), 1u);
        EXPECT_TRUE(BlockExists("Zanto_shared_memory"));
        EXPECT_TRUE(BlockExists("ZantoComm_shared_memory"));
        // Where the user moved the window is what a close stores.
        ASSERT_TRUE(Xdotool({"windowmove", QString::number(zanto.mainWindow()), "310", "220"}));
        // The move reaches Zanto as an event. A signal sent at once could overtake it, and the old
        // position would be stored.
        Settle(500);

        ASSERT_TRUE(zanto.Signal(signal));
        EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
        EXPECT_TRUE(PollUntil([&] { return platform::FindWindowsByTitle(speech::kCompanionTitle) == companionsBefore; },
                              20000));
        // Both blocks were seen while monitoring ran, so their absence now means that they were
        // removed on the way out, not that they were never made.
        EXPECT_FALSE(BlockExists("Zanto_shared_memory"));
        EXPECT_FALSE(BlockExists("ZantoComm_shared_memory"));
        monitor::SetteiData stored{};
        ASSERT_TRUE(dir.ReadSettings(&stored));
        EXPECT_EQ(stored.mainLeft, 310);
        EXPECT_EQ(stored.mainTop, 220);
    }
}

} // namespace
} // namespace zanto::testing
