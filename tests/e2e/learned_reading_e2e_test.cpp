// The learned reader end to end: a number in DejaVu Sans, whose "1" the rules take for
// another digit, is taught through the "読取り学習" dialog of the real Zanto; with the reader
// "学習データ" chosen there, monitoring writes the right numbers to the CSV file.
#include "learned/sample_set_file.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

const QPoint kNumberPlace(40, 40);
const QStringList kNumberStyle{QStringLiteral("--font"), QStringLiteral("DejaVu Sans")};
constexpr int kReadingMs = 90000; // start-up, stable picture and reading; ASan on a busy machine

// Types a number into the focused edit of `window` and presses Enter.
bool TypeNumber(WindowId window, const QString& number) {
    QStringList keys;
    for (const QChar digit : number) {
        keys << QString(digit);
    }
    keys << QStringLiteral("Return");
    return TypeKeys(window, keys);
}

TEST(LearnedReadingEndToEnd, ATaughtZoneIsMonitoredWithTheLearnedSet) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    ProgramDir dir;
    ASSERT_TRUE(dir.ok());
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));

    // The four taught numbers hold every digit.
    const QStringList taught{QStringLiteral("1174"), QStringLiteral("2580"), QStringLiteral("3690"),
                             QStringLiteral("1089")};
    NumberDisplay display;
    ASSERT_TRUE(display.Start(kNumberPlace, taught.front(), kNumberStyle));
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, display.digits())));
    ZantoRun zanto;
    ASSERT_TRUE(zanto.Start(dir, environment)) << zanto.Output().toStdString();

    // 設定 → 読取り学習: the dialog captures the zone as it opens; "取込み" takes it again.
    ASSERT_TRUE(zanto.Menu({QStringLiteral("alt+s"), QStringLiteral("l")}));
    const std::vector<WindowId> dialogs = WaitForNewWindows("読取り学習", {}, 20000);
    ASSERT_EQ(dialogs.size(), 1u);
    const WindowId dialog = dialogs.front();
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(dialog); }, 10000));
    Settle(500);
    for (const QString& number : taught) {
        if (number != taught.front()) {
            ASSERT_TRUE(display.Show(number));
            ASSERT_TRUE(TypeKeys(dialog, {QStringLiteral("alt+c")}));
            Settle(300);
        }
        ASSERT_TRUE(TypeNumber(dialog, number)); // Enter presses "登録"
        Settle(500);
    }
    SaveScreen(QStringLiteral("e2e_learned_dialog"));
    ASSERT_TRUE(TypeKeys(dialog, {QStringLiteral("alt+u"), QStringLiteral("Escape")}));
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(dialog); }, 10000));

    // The set holds every digit, and the choice is in zanto.conf, not in the settings record.
    const QString conf = home.filePath(QStringLiteral("config/zanto/zanto.conf"));
    QFile confFile(conf);
    ASSERT_TRUE(confFile.open(QIODevice::ReadOnly)) << conf.toStdString();
    const QString confText = QString::fromUtf8(confFile.readAll());
    EXPECT_TRUE(confText.contains(QStringLiteral("kind=learned"))) << confText.toStdString();
    const QString setPath = confText.section(QStringLiteral("set="), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    const learned::SampleSetLoad set = learned::LoadSampleSet(setPath.toStdString());
    ASSERT_TRUE(set.set) << setPath.toStdString() << ": " << set.error;
    for (int count : learned::SamplesPerDigit(*set.set)) {
        EXPECT_GT(count, 0);
    }

    // Monitoring reads numbers it was never shown whole.
    ASSERT_TRUE(display.Show(QStringLiteral("7410")));
    ASSERT_TRUE(zanto.Menu(kMenuStart));
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 7410; }, kReadingMs))
        << "title " << zanto.Title().toStdString() << "\nCSV:\n"
        << dir.CsvText().toStdString();
    ASSERT_TRUE(display.Show(QStringLiteral("9531")));
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 9531; }, kReadingMs)) << dir.CsvText().toStdString();
    SaveScreen(QStringLiteral("e2e_learned_monitoring"));
    for (const QString& line : dir.CsvText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString value = line.section(QLatin1Char(','), 2, 2);
        EXPECT_TRUE(value == QLatin1String("7410") || value == QLatin1String("9531")) << line.toStdString();
    }

    EXPECT_EQ(zanto.StopMonitoringAndClose(), 0) << zanto.Output().toStdString();
}

} // namespace
} // namespace zanto::testing
