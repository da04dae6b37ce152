// Zanto as a user installs it: installed with `cmake --install` into a program directory
// it may not write, it keeps its settings, CSV file and voice directory in the user's
// XDG directories; and only one Zanto runs per user, a second start bringing the first
// one's window forward.
#include "monitor/settings_file.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zanto::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstReadingMs = 90000; // start-up, first stable picture, engine; ASan on a busy machine
constexpr int kReadingMs = 45000;

// This build installed into a temporary prefix whose bin directory is then made
// read-only, as /usr/bin is to a user, with XDG directories of its own.
class InstalledZanto {
public:
    InstalledZanto() {
        if (!root_.isValid()) {
            return;
        }
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZANTO_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(ZANTO_BIN_DIR "/.."), QStringLiteral("--prefix"),
                       root_.filePath(QStringLiteral("prefix"))});
        if (!install.waitForFinished(300000) || install.exitCode() != 0) {
            log_ = QString::fromLocal8Bit(install.readAll());
            return;
        }
        ok_ = chmod(bin().toLocal8Bit().constData(), 0555) == 0;
    }
    ~InstalledZanto() { chmod(bin().toLocal8Bit().constData(), 0755); }

    bool ok() const { return ok_; }
    const QString& log() const { return log_; }
    QString bin() const { return root_.filePath(QStringLiteral("prefix/bin")); }
    std::string configDir() const { return root_.filePath(QStringLiteral("config/zanto")).toStdString(); }
    std::string dataDir() const { return root_.filePath(QStringLiteral("data/zanto")).toStdString(); }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root_.filePath(QStringLiteral("data")));
        return environment;
    }

    // Every file under the bin directory with its size and modification time.
    QStringList Listing() const {
        QStringList files;
        QDirIterator it(bin(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            files << QStringLiteral("%1 %2 %3")
                         .arg(info.fileName())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch());
        }
        files.sort();
        return files;
    }

private:
    QTemporaryDir root_;
    QString log_;
    bool ok_ = false;
};

TEST(InstalledZanto, KeepsItsFilesInTheUsersDirectoriesAndMonitorsIntoThem) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    InstalledZanto installed;
    ASSERT_TRUE(installed.ok()) << installed.log().toStdString();
    const QStringList untouched = installed.Listing();
    const QString program = installed.bin() + QStringLiteral("/Zanto");
    const std::string settingsPath = installed.configDir() + "/SetteiZT.bin";
    const std::string csvPath = installed.dataDir() + "/RsltZanto.csv";

    // The first start writes the default settings into the user's configuration.
    {
        ZantoRun first;
        ASSERT_TRUE(first.StartProgram(program, installed.Environment())) << first.Output().toStdString();
        ASSERT_TRUE(first.RequestClose());
        ASSERT_EQ(first.WaitForExit(30000), 0) << first.Output().toStdString();
    }
    monitor::SetteiData settings{};
    ASSERT_TRUE(monitor::ReadSettings(settings, settingsPath));
    EXPECT_EQ(fs::file_size(settingsPath), 1132u);
    EXPECT_EQ(monitor::PathFieldText(settings.wavDir), installed.dataDir() + "/voice");
    EXPECT_TRUE(fs::is_directory(installed.dataDir() + "/voice"));
    // The user's own: the settings, and the folder of the configuration with its token.
    EXPECT_EQ(fs::status(settingsPath).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(installed.configDir()).permissions(), fs::perms::owner_all);

    // A user's zone on the number window and the CSV output; the results reach the
    // user's data directory.
    NumberDisplay display;
    ASSERT_TRUE(display.Start(QPoint(40, 40), QStringLiteral("1089")));
    settings = TestSettings(monitor::kOutputCsv, display.digits(), installed.dataDir() + "/voice");
    ASSERT_TRUE(monitor::WriteSettings(settings, settingsPath));
    ZantoRun zanto;
    ASSERT_TRUE(zanto.StartProgram(program, installed.Environment())) << zanto.Output().toStdString();
    ASSERT_TRUE(zanto.Menu(kMenuStart));
    ASSERT_TRUE(PollUntil([&] { return NewestCsvValue(csvPath) == 1089; }, kFirstReadingMs))
        << CsvFileText(csvPath).toStdString() << zanto.Output().toStdString();
    ASSERT_TRUE(display.Show(QStringLiteral("2760")));
    ASSERT_TRUE(PollUntil([&] { return NewestCsvValue(csvPath) == 2760; }, kReadingMs))
        << CsvFileText(csvPath).toStdString();
    ASSERT_TRUE(zanto.Menu(kMenuStop));
    ASSERT_TRUE(zanto.WaitTitle([](const QString& title) { return title == QLatin1String(kIdleTitle); }, 30000));
    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();

    EXPECT_EQ(fs::status(csvPath).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(installed.Listing(), untouched);
}

TEST(OneZantoPerUser, SecondStartBringsTheFirstForwardAndEnds) {
    if (const std::string why = UseManagedDisplay(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    TestApp();
    ProgramDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, QRect(200, 200, 100, 40))));

    ZantoRun first;
    ASSERT_TRUE(first.Start(dir)) << first.Output().toStdString();
    ASSERT_TRUE(Xdotool({QStringLiteral("windowminimize"), QString::number(first.mainWindow())}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(first.mainWindow()); }, 10000));

    const std::vector<WindowId> before = platform::FindWindowsByTitle("確認");
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.setWorkingDirectory(QString::fromStdString(dir.path()));
    second.start(QString::fromStdString(dir.File("Zanto")), {});
    const std::vector<WindowId> boxes = WaitForNewWindows("確認", before, 60000);
    ASSERT_EQ(boxes.size(), 1u) << QString::fromLocal8Bit(second.readAll()).toStdString();
    EXPECT_TRUE(PollUntil([&] { return WindowMapped(first.mainWindow()); }, 10000));
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(boxes.front()); }, 10000));
    SaveScreen(QStringLiteral("e2e_second_start"));
    ASSERT_TRUE(TypeKeys(boxes.front(), {"Return"}));
    ASSERT_TRUE(PollUntil([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAll()).contains(QStringLiteral("Zanto はすでに起動しています。")));
    EXPECT_EQ(first.WaitForExit(0), -1);

    // Once the first has ended, closed or killed, the next start is a normal one.
    ASSERT_TRUE(first.RequestClose());
    ASSERT_EQ(first.WaitForExit(30000), 0) << first.Output().toStdString();
    ZantoRun next;
    ASSERT_TRUE(next.Start(dir)) << next.Output().toStdString();
    next.Kill();
    ZantoRun afterKill;
    ASSERT_TRUE(afterKill.Start(dir)) << afterKill.Output().toStdString();
    ASSERT_TRUE(afterKill.RequestClose());
    EXPECT_EQ(afterKill.WaitForExit(30000), 0) << afterKill.Output().toStdString();
}

} // namespace
} // namespace zanto::testing
