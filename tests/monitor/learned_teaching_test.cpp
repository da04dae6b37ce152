// The monitoring program's side of the learned reader, without widgets: teaching a zone's
// set from its pictures, the reader choice in zanto.conf, and the recognizer that follows it.
#include "learned/sample_set_file.h"
#include "monitor/chosen_recognizer.h"
#include "monitor/engine_recognizer.h"
#include "monitor/learned_teaching.h"
#include "monitor/reader_choice.h"
#include "tools/zanto-read/zone_rgb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::monitor {
namespace {

const std::string kZone = std::string(ZANTO_SOURCE_DIR) + "/tests/learned/fixtures/bold16/";

class LearnedTeachingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        setenv("XDG_CONFIG_HOME", qPrintable(home_.path() + "/config"), 1);
        setenv("XDG_DATA_HOME", qPrintable(home_.path() + "/data"), 1);
        settings_.zoneLeft = 10;
        settings_.zoneTop = 20;
        settings_.zoneRight = 57;
        settings_.zoneBottom = 35;
        settings_.digitCount = 4;
    }

    // Shows the teaching the enlarged zone picture of a fixture file.
    void Show(LearnedTeaching& teaching, const std::string& file) {
        std::string error;
        const std::optional<tools::ZoneRgb> zone = tools::LoadZoneRgb(kZone + file, true, error);
        ASSERT_TRUE(zone) << error;
        teaching.SetPicture(zone->rows, zone->width, zone->height, settings_.digitCount);
    }

    QTemporaryDir home_;
    SetteiData settings_{};
    EngineRecognizer rules_;
};

TEST_F(LearnedTeachingTest, TeachesTheZonesSetFileAndReadsWhatTheRulesMisread) {
    const std::string path = ZoneSetPath(settings_);
    EXPECT_EQ(path, (home_.path() + "/data/zanto/learned/zone_10_20_48x16.zls").toStdString());
    LearnedTeaching teaching(path, rules_);
    EXPECT_EQ(teaching.Load(), "");
    EXPECT_NE(teaching.Teach("5690"), "") << "no picture taken yet";

    Show(teaching, "teach/5690_0.bmp");
    EXPECT_NE(teaching.Teach("569"), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    for (const char* file :
         {"teach/5690_0.bmp", "teach/1234_1.bmp", "teach/7805_2.bmp", "teach/2468_3.bmp", "teach/1357_4.bmp"}) {
        Show(teaching, file);
        EXPECT_EQ(teaching.Teach(std::string(file).substr(6, 4)), "") << file;
    }
    for (int count : teaching.Counts()) {
        EXPECT_GT(count, 0);
    }

    Show(teaching, "test/5178_9.bmp");
    EXPECT_EQ(teaching.LearnedText(), "5178");
    EXPECT_NE(teaching.RulesText(), "5178") << "bold digits the rules misread";
    EXPECT_EQ(teaching.learnedReading().glyphs.size(), 4u);

    // Another teaching of the same file finds what was saved.
    LearnedTeaching again(path, rules_);
    EXPECT_EQ(again.Load(), "");
    EXPECT_EQ(again.Counts(), teaching.Counts());

    EXPECT_EQ(teaching.Clear(), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(teaching.LearnedText(), "????");
}

TEST_F(LearnedTeachingTest, TheChosenReaderFollowsZantoConfAndRefusesADamagedSet) {
    const std::string path = ZoneSetPath(settings_);
    LearnedTeaching teaching(path, rules_);
    for (const char* file :
         {"teach/5690_0.bmp", "teach/1234_1.bmp", "teach/7805_2.bmp", "teach/2468_3.bmp", "teach/1357_4.bmp"}) {
        Show(teaching, file);
        ASSERT_EQ(teaching.Teach(std::string(file).substr(6, 4)), "");
    }
    Show(teaching, "test/5178_9.bmp");

    WriteReaderChoice({ReaderKind::Learned, path});
    const ReaderChoice choice = ReadReaderChoice();
    EXPECT_EQ(choice.reader, ReaderKind::Learned);
    EXPECT_EQ(choice.setPath, path);

    ChosenRecognizer recognizer(rules_);
    std::string error;
    recognizer.Choose(choice.reader, LoadChosenSet(choice, error), error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(recognizer.Status().reading, ReaderKind::Learned);
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 学習データ");
    std::vector<std::int32_t> codes;
    EXPECT_EQ(recognizer.Recognize(teaching.picture(), teaching.width(), teaching.height(), 4, codes), 0);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{5, 1, 7, 8}));

    // Another choice, or a damaged file, reads with the rules; the damage is reported.
    EXPECT_FALSE(LoadChosenSet({ReaderKind::Rules, path}, error));
    EXPECT_EQ(error, "");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(200);
    file.write("\xff\xff");
    file.close();
    recognizer.Choose(choice.reader, LoadChosenSet(choice, error), error);
    EXPECT_EQ(recognizer.Status().reading, ReaderKind::Rules);
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 規則（学習データ不良）");
    EXPECT_EQ(recognizer.Recognize(teaching.picture(), teaching.width(), teaching.height(), 4, codes), 0);
    EXPECT_NE(codes, (std::vector<std::int32_t>{5, 1, 7, 8}));
}

// zanto.conf as a user may have left it: no choice, the older check box, a choice of three.
TEST_F(LearnedTeachingTest, TheReaderChoiceOfEveryKindOfConfiguration) {
    const struct {
        const char* conf;
        ReaderKind reader;
    } cases[] = {
        {"", ReaderKind::Builtin},
        {"[learned]\nuse=false\nset=/s.zls\n", ReaderKind::Builtin},
        {"[learned]\nuse=true\nset=/s.zls\n", ReaderKind::Learned},
        {"[reader]\nkind=rules\n[learned]\nuse=true\n", ReaderKind::Rules},
        {"[reader]\nkind=learned\n", ReaderKind::Learned},
        {"[reader]\nkind=builtin\n[learned]\nuse=true\n", ReaderKind::Builtin},
        {"[reader]\nkind=other\n", ReaderKind::Builtin},
    };
    const QString dir = home_.path() + "/config/zanto";
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const auto& [conf, reader] : cases) {
        QFile file(dir + "/zanto.conf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conf);
        file.close();
        EXPECT_EQ(ReadReaderChoice().reader, reader) << conf;
    }

    // A choice written drops the older key, so that it cannot speak against the new one.
    WriteReaderChoice({ReaderKind::Rules, "/s.zls"});
    QFile file(dir + "/zanto.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(written.contains("use=")) << written.toStdString();
    EXPECT_EQ(ReadReaderChoice().reader, ReaderKind::Rules);
    EXPECT_EQ(ReadReaderChoice().setPath, "/s.zls");
}

} // namespace
} // namespace zanto::monitor
