// The built-in reader end to end: with a fresh configuration the real Zanto monitors numbers
// in DejaVu Sans Mono, whose dotted 0 and flagged 1 the rules take for other digits, into the
// CSV file, and every line there holds a number that was shown.
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

constexpr int kReadingMs = 90000; // start-up, stable picture and reading; ASan on a busy machine

TEST(BuiltinReadingEndToEnd, AFreshConfigurationReadsDejaVuSansMonoRight) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    ProgramDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(QFile::exists(QString::fromStdString(dir.File("zanto-reader.weights"))));
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));

    const QStringList numbers{QStringLiteral("4002"), QStringLiteral("1010"), QStringLiteral("7101"),
                              QStringLiteral("3810"), QStringLiteral("1001"), QStringLiteral("9011")};
    NumberDisplay display;
    ASSERT_TRUE(display.Start(QPoint(40, 40), numbers.front(),
                              {QStringLiteral("--font"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("--size"),
                               QStringLiteral("18")}));
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, display.digits())));
    ZantoRun zanto;
    ASSERT_TRUE(zanto.Start(dir, environment)) << zanto.Output().toStdString();
    ASSERT_TRUE(zanto.Menu(kMenuStart));

    QStringList shown;
    for (const QString& number : numbers) {
        if (number != numbers.front()) {
            ASSERT_TRUE(display.Show(number));
        }
        shown << number;
        ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == number.toInt(); }, kReadingMs))
            << number.toStdString() << "\nCSV:\n"
            << dir.CsvText().toStdString();
        for (const QString& line : dir.CsvText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(shown.contains(line.section(QLatin1Char(','), 2, 2))) << line.toStdString();
        }
    }
    SaveScreen(QStringLiteral("e2e_builtin_monitoring"));

    EXPECT_EQ(zanto.StopMonitoringAndClose(), 0) << zanto.Output().toStdString();
}

} // namespace
} // namespace zanto::testing
