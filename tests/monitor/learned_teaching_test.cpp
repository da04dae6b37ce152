// The monitoring program's side of the learned reader, without widgets: teaching a zone's
// set from its pictures, the reader choice in zanto.conf, and the recognizer that follows it.
#include "learned/sample_set_file.h"
#include "monitor/builtin_model_load.h"
#include "monitor/chosen_recognizer.h"
#include "monitor/engine_recognizer.h"
#include "monitor/learned_teaching.h"
#include "monitor/reader_choice.h"
#include "platform/user_dirs.h"
#include "tests/support/user_dirs.h"
#include "tools/zanto-read/zone_rgb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::monitor {
namespace {

// Follows a zone's learned set from teaching to use. LearnedTeaching is shown a picture, is told
// its number and saves the set under the zone's path; WriteReaderChoice and ReadReaderChoice carry
// the choice of reader through zanto.conf; LoadChosenSet fetches the set, and ChosenRecognizer
// reads with it, with the built-in model or with the rules. The tests compare the digits read and
// the status text, also when a set or the weights are damaged. All of them rely on SetUp having
// moved the user directories into a temporary folder before a path is asked for.
const std::string kZone = std::string(ZANTO_SOURCE_DIR) + "/tests/learned/fixtures/bold16/";

class LearnedTeachingTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on to write into
    // the real user directories when the temporary folder could not be made.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        zanto::testing::PointUserDirsAt(home_.path() + "/config", home_.path() + "/data");
        // The edges are inclusive: 10 to 57 is 48 pixels and 20 to 35 is 16, which gives the 48x16
        // in the name of the set file.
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
        // Leaves Show before the empty zone is dereferenced; the calling test itself goes on with
        // the picture it had.
        ASSERT_TRUE(zone) << error;
        teaching.SetPicture(zone->rows, zone->width, zone->height, settings_.digitCount);
    }

    // Each test gets a new fixture and so a new folder, which is deleted with it: no test sees
    // another's set or configuration.
    QTemporaryDir home_;
    SetteiData settings_{};
    // Shared by the teachings and recognizers of a test. As a fixture member it outlives these
    // locals.
    EngineRecognizer rules_;
};

TEST_F(LearnedTeachingTest, TeachesTheZonesSetFileAndReadsWhatTheRulesMisread) {
    const std::string path = ZoneSetPath(settings_);
    EXPECT_EQ(path, (platform::UserDataDir() + "/learned/zone_10_20_48x16.zls").toStdString());
    EXPECT_TRUE(platform::UserDataDir().startsWith(home_.path() + "/data/"));
    LearnedTeaching teaching(path, rules_);
    // A zone without a set file is the normal start, not an error: Load, like Teach and Clear,
    // returns an empty string when it has nothing to complain about.
    EXPECT_EQ(teaching.Load(), "");
    EXPECT_NE(teaching.Teach("5690"), "") << "no picture taken yet";

    Show(teaching, "teach/5690_0.bmp");
    // Three digits for a picture of four are refused, and the refusal must not leave a set file
    // behind.
    EXPECT_NE(teaching.Teach("569"), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    for (const char* file :
         {"teach/5690_0.bmp", "teach/1234_1.bmp", "teach/7805_2.bmp", "teach/2468_3.bmp", "teach/1357_4.bmp"}) {
        // The number follows the six characters of "teach/", so "teach/5690_0.bmp" gives "5690".
        Show(teaching, file);
        EXPECT_EQ(teaching.Teach(std::string(file).substr(6, 4)), "") << file;
    }
    // The five numbers hold 20 digits that cover 0 to 9, with 9 appearing once, in 5690. Leaving
    // out that picture would leave a digit without samples.
    for (int count : teaching.Counts()) {
        EXPECT_GT(count, 0);
    }

    Show(teaching, "test/5178_9.bmp");
    // 5178 is none of the numbers taught, so the set has to recognize the digits one by one in a
    // new picture.
    EXPECT_EQ(teaching.LearnedText(), "5178");
    EXPECT_NE(teaching.RulesText(), "5178") << "bold digits the rules misread";
    EXPECT_EQ(teaching.learnedReading().glyphs.size(), 4u);

    // Another teaching of the same file finds what was saved.
    LearnedTeaching again(path, rules_);
    EXPECT_EQ(again.Load(), "");
    // Equal counts show that the samples reached the disk during teaching, since no separate save
    // is called.
    EXPECT_EQ(again.Counts(), teaching.Counts());

    EXPECT_EQ(teaching.Clear(), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    // Clear empties the set in memory as well as removing the file. The picture stays, so its four
    // glyphs are still found and each reads as unknown.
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

    // From here the set travels as in the program: only the kind of reader and the path go through
    // zanto.conf, and the samples are loaded from that path.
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
    // ReadWrite keeps the contents, so two bytes change at offset 200 while the length stays the
    // same.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(200);
    file.write("\xff\xff");
    file.close();
    recognizer.Choose(choice.reader, LoadChosenSet(choice, error), error);
    // The choice passed in is still the learned reader; Status tells which reader is really in
    // use.
    EXPECT_EQ(recognizer.Status().reading, ReaderKind::Rules);
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 規則（学習データ不良）");
    // The rules still return 0 here: a misreading is not a failure, so the codes have to be
    // compared too.
    EXPECT_EQ(recognizer.Recognize(teaching.picture(), teaching.width(), teaching.height(), 4, codes), 0);
    EXPECT_NE(codes, (std::vector<std::int32_t>{5, 1, 7, 8}));
}

// The built-in reader reads the bold digits that the rules misread without any teaching, and
// the digits a taught set has no samples of; a damaged weights file leaves the rules, saying why.
TEST_F(LearnedTeachingTest, TheBuiltinReaderReadsUntaughtAndFillsInWhatATaughtSetDoesNotKnow) {
    const BuiltinModelLoad load = LoadBuiltinModelFor(std::string(ZANTO_SOURCE_DIR) + "/builtin");
    ASSERT_TRUE(load.model) << load.reason;
    LearnedTeaching teaching(ZoneSetPath(settings_), rules_);
    Show(teaching, "teach/5690_0.bmp");
    // This teaches only 5, 6, 9 and 0. Of the 5178 shown next, the set therefore knows just the 5.
    ASSERT_EQ(teaching.Teach("5690"), "");
    Show(teaching, "test/5178_9.bmp");
    const std::vector<std::int32_t> truth{5, 1, 7, 8};
    // Reads whatever picture the teaching holds at that moment, so 5178 must stay the last one
    // shown.
    auto read = [&teaching](ChosenRecognizer& recognizer) {
        std::vector<std::int32_t> codes;
        EXPECT_EQ(recognizer.Recognize(teaching.picture(), teaching.width(), teaching.height(), 4, codes), 0);
        return codes;
    };

    ChosenRecognizer recognizer(rules_);
    // The recognizer is given the address of the model inside load, which is declared earlier and
    // so outlives it.
    recognizer.UseBuiltin(&*load.model, load.reason);
    recognizer.Choose(ReaderKind::Builtin, std::nullopt);
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 内蔵");
    EXPECT_EQ(read(recognizer), truth);

    std::string error;
    const ReaderChoice learned{ReaderKind::Learned, ZoneSetPath(settings_)};
    recognizer.Choose(ReaderKind::Learned, LoadChosenSet(learned, error), error);
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 学習データ");
    EXPECT_EQ(read(recognizer), truth) << "1, 7 and 8 were never taught";
    // The same set without a built-in model gives -1 for some digits, which shows that the full
    // reading above was filled in by the model and did not come from the set.
    ChosenRecognizer taughtOnly(rules_);
    taughtOnly.Choose(ReaderKind::Learned, LoadChosenSet(learned, error), error);
    const std::vector<std::int32_t> taughtCodes = read(taughtOnly);
    EXPECT_NE(std::find(taughtCodes.begin(), taughtCodes.end(), -1), taughtCodes.end());

    // A set chosen but never taught leaves the reading to the built-in reader.
    recognizer.Choose(ReaderKind::Learned, std::nullopt);
    EXPECT_EQ(ReaderStatusText(recognizer.Status()), "読取り: 内蔵（学習データなし）");

    QFile weights(QString::fromStdString(std::string(ZANTO_SOURCE_DIR) + "/builtin/zanto-reader.weights"));
    ASSERT_TRUE(weights.open(QIODevice::ReadOnly));
    QByteArray bytes = weights.readAll();
    // XOR with a nonzero value is certain to change the byte, whatever it was, and the length
    // stays the same. The change is made to a copy; the weights in the source folder are opened
    // for reading only.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    QFile damaged(home_.path() + "/zanto-reader.weights");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();
    // The loader is given a folder, so the damaged copy has to carry the same file name as the
    // real weights.
    const BuiltinModelLoad refused = LoadBuiltinModelFor(home_.path().toStdString());
    EXPECT_FALSE(refused.model);
    EXPECT_EQ(refused.reason.rfind("内蔵の読取りデータ不良: ", 0), 0u) << refused.reason;
    ChosenRecognizer fallback(rules_);
    // Without a model the reason is passed on instead, and the status text shows it in brackets
    // after the rules.
    fallback.UseBuiltin(nullptr, refused.reason);
    fallback.Choose(ReaderKind::Builtin, std::nullopt);
    EXPECT_EQ(ReaderStatusText(fallback.Status()), "読取り: 規則（" + refused.reason + "）");
    EXPECT_NE(read(fallback), truth) << "the rules misread these bold digits";
}

// zanto.conf as a user may have left it: no choice, the older check box, a choice of three.
TEST_F(LearnedTeachingTest, TheReaderChoiceOfEveryKindOfConfiguration) {
    // A known kind under [reader] outranks the older use key, in both directions. Without it,
    // use=true means the learned reader, while use=false means the built-in reader, not the rules.
    // An unknown kind also gives the built-in reader.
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
    // The folder lies below the config directory set in SetUp and has to be made first, because
    // opening a QFile does not create folders.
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
    // The set's path is kept although the rules are chosen. It is stored as plain text, and no
    // such file needs to exist.
    EXPECT_EQ(ReadReaderChoice().setPath, "/s.zls");
}

} // namespace
} // namespace zanto::monitor
