// zanto-read as a process: its text and JSON output, the picture it writes and its refusals.
#include "offline/bitmap_image_reader.h"
#include "offline/bitmap_writer.h"
#include "offline/bmp_format.h"
#include "offline/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

using namespace zanto;

// Both paths are also prefixes of expected output, because the tool prints each file's path as it
// was given. The trailing slash lets the tests append a bare file name.
const std::string kNumbers = std::string(ZANTO_TEST_DATA_DIR) + "/fixtures/numbers/";
const std::string kSample = std::string(ZANTO_SOURCE_DIR) + "/samples/sample.bmp";

// An exitCode of -1 means the tool did not start, did not end in time or crashed. Both texts are
// then empty, and the expectations of 0, 1 or 2 in the tests fail.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool to its end with the given arguments. QProcess collects both output channels while
// waiting, so they are read in one go afterwards, and kept apart so that a test can tell results
// from complaints.
ToolRun ZantoRead(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZANTO_BIN_DIR "/zanto-read"), args);
    ToolRun run;
    // waitForFinished is false after a failed start as well as after 60 seconds. A crash does
    // count as finished, so it needs the separate exitStatus test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Parses output holding one JSON object per line. The split leaves an empty piece after the last
// newline, which is skipped. A line that does not parse fails the test but still adds an empty
// object, so later objects keep their positions.
std::vector<QJsonObject> JsonLines(const std::string& out) {
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects.push_back(document.object());
    }
    return objects;
}

// Returns a set so that comparisons ignore the order of the keys. The list is held in a variable
// because both iterators must come from the same one.
QSet<QString> Keys(const QJsonObject& object) {
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a tool run opens the file.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ZantoRead, ReadsCleanLargeNumbersInBothPolarities) {
    struct Case {
        std::string file;
        int digits;
        std::string number;
    };
    const std::vector<Case> cases = {
        {"345_dejavusans_24", 3, "345"}, {"1089_liberationsans_24", 4, "1089"}, {"2760_freesans_24", 4, "2760"}};
    for (const Case& c : cases) {
        for (const char* polarity : {"_dark.bmp", "_bright.bmp"}) {
            const std::string path = kNumbers + c.file + polarity;
            SCOPED_TRACE(path);
            const ToolRun run = ZantoRead({"--enlarge", "--digits", QString::number(c.digits), Q(path)});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            // The codes after it are not compared here; the next line checks the number.
            EXPECT_EQ(run.out.rfind(path + ": rc 0  codes ", 0), 0u) << run.out;
            // The label in front and the newline behind pin the whole number: "  number 345\n"
            // matches neither 1345 nor 3456.
            EXPECT_NE(run.out.find("  number " + c.number + "\n"), std::string::npos) << run.out;
        }
    }
    // Without --digits the tool uses its own default count, which must leave room for the three
    // digits of 345. Here the complete output is compared, codes included.
    const ToolRun sample = ZantoRead({"--enlarge", Q(kSample)});
    EXPECT_EQ(sample.out, kSample + ": rc 0  codes 3 4 5  number 345\n");
}

TEST(ZantoRead, EveryStageOfEveryRenderedNumberStaysAsRecorded) {
    // The recorded lines are `zanto-read --json --enlarge --digits 4` over the rendered
    // numbers in byte order of their names, read in one process as the monitor reads one
    // zone after another.
    QStringList files = QDir(Q(kNumbers)).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    // QDir sorts names without regard to case by default, while the recording follows the bytes.
    // Lines are matched to files purely by position, so a different order would compare one
    // picture's stages with another's.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    QStringList args = {"--json", "--enlarge", "--digits", "4"};
    for (const QString& name : files) {
        args << Q(kNumbers) + name;
    }
    const ToolRun run = ZantoRead(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream recorded(std::string(ZANTO_TEST_DATA_DIR) + "/fixtures/numbers_stages.jsonl");
    std::istringstream read(run.out);
    std::string expected;
    std::string got;
    int compared = 0;
    for (const QString& name : files) {
        // A missing line on either side ends the test, since there is nothing to pair. A differing
        // line is only noted, so one run shows each picture that changed.
        ASSERT_TRUE(std::getline(recorded, expected)) << "no recorded line for " << name.toStdString();
        ASSERT_TRUE(std::getline(read, got)) << "no line read for " << name.toStdString();
        EXPECT_EQ(got, expected) << name.toStdString();
        ++compared;
    }
    // Guards the fixtures themselves: if pictures and their recorded lines were removed together,
    // the loop above would still pass. Adding or removing a rendered number means changing this
    // count and the recording.
    EXPECT_EQ(compared, 144);
    // This read must fail: the loop took one recorded line per file, so a further line belongs to
    // a picture that is gone.
    EXPECT_FALSE(std::getline(recorded, expected)) << "more recorded lines than files";
}

TEST(ZantoRead, KeepsOnlyTheLastDigitsOfTheDigitCount) {
    // The digit count shortens the number, not the recognition: the codes stay 3 4 5 and the
    // number keeps the last two, 45.
    const ToolRun run = ZantoRead({"--enlarge", "--digits", "2", Q(kSample)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kSample + ": rc 0  codes 3 4 5  number 45\n");
}

TEST(ZantoRead, JsonHasExactlyTheStageKeysOfTheStagesReached) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string blank = dir.filePath("blank.bmp").toStdString();
    // 40 by 20 pixels of three bytes, 2400 bytes in total, each 128: one even grey, so no pixel
    // differs from its neighbour.
    auto built = offline::BuildBitmap24(40, 20, std::vector<std::uint8_t>(40 * 20 * 3, 128));
    ASSERT_TRUE(built);
    WriteBytes(blank, built.value());

    // The objects come back in argument order, sample first and blank second. The exit code is 0
    // although the blank picture ends with rc -1: a picture that gives no number is a result, not
    // a failed run.
    const ToolRun run = ZantoRead({"--json", "--enlarge", Q(kSample), Q(blank)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<QJsonObject> objects = JsonLines(run.out);
    ASSERT_EQ(objects.size(), 2u);

    const QJsonObject& read = objects[0];
    // The comparison is exact, so adding, dropping or renaming a key in the JSON output fails here
    // and needs a change to this list.
    EXPECT_EQ(Keys(read), (QSet<QString>{"rc", "channel", "polarity", "inkThreshold", "fontThreshold", "bandTop",
                                         "bandBottom", "strokeWidth", "segments", "candidates", "boxes", "digits"}));
    // toInt gives 0 for an absent key too; the key comparison above is what proves that rc was
    // written.
    EXPECT_EQ(read["rc"].toInt(), 0);
    EXPECT_EQ(read["digits"].toArray(), (QJsonArray{3, 4, 5}));
    EXPECT_LE(read["bandTop"].toInt(), read["bandBottom"].toInt());
    const QJsonArray boxes = read["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 3);
    for (const auto& box : boxes) {
        EXPECT_EQ(Keys(box.toObject()), (QSet<QString>{"x0", "x1", "top", "bottom", "firstDigit", "code"}));
    }
    // Element 0 is inspected next, and indexing an empty QJsonArray is not allowed, so an empty
    // list has to end the test here.
    ASSERT_FALSE(read["segments"].toArray().isEmpty());
    EXPECT_EQ(Keys(read["segments"].toArray()[0].toObject()), (QSet<QString>{"start", "end", "peak", "flag"}));
    ASSERT_FALSE(read["candidates"].toArray().isEmpty());
    EXPECT_EQ(Keys(read["candidates"].toArray()[0].toObject()),
              (QSet<QString>{"x0", "x1", "peak", "solid", "midLen", "upperShape", "lowerShape", "holeCount", "digit"}));

    // A picture without contrast fails in the preparation: nothing beyond the return code.
    EXPECT_EQ(Keys(objects[1]), (QSet<QString>{"rc"}));
    EXPECT_EQ(objects[1]["rc"].toInt(), -1);
}

// The tool converts other depths into the engine's layout: lossless copies of a fixture
// in 32 bits and in 8 bits with a grey palette read exactly like the 24-bit original.
TEST(ZantoRead, OtherDepthsReadLikeTheTwentyFourBitOriginal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string original = kNumbers + "1089_liberationsans_24_dark.bmp";
    auto picture = offline::LoadBitmapImage(original);
    ASSERT_TRUE(picture);
    const offline::BgrImage& image = picture.value();

    // Builds the part of a BMP file before palette and pixels; fields not set here stay zero. The
    // negative height marks top-down rows, so the loop below can append rows from y = 0 onward. A
    // colour count of 0 means the full palette of the depth, 256 entries at 8 bits.
    auto header = [&](std::uint16_t bits, std::uint32_t colours) {
        std::vector<std::uint8_t> file(offline::kBmpHeaderBytes, 0);
        file[0] = 'B';
        file[1] = 'M';
        offline::WriteLe32(file.data() + offline::kInfoSizeOffset, 40);
        offline::WriteLe32(file.data() + offline::kWidthOffset, static_cast<std::uint32_t>(image.width));
        offline::WriteLe32(file.data() + offline::kHeightOffset, static_cast<std::uint32_t>(-image.height));
        offline::WriteLe16(file.data() + offline::kBitCountOffset, bits);
        offline::WriteLe32(file.data() + offline::kClrUsedOffset, colours);
        return file;
    };
    std::vector<std::uint8_t> thirtyTwo = header(32, 0); // top-down rows
    std::vector<std::uint8_t> eight = header(8, 0);
    // Entry n of the palette is grey n, stored as blue, green, red and a reserved byte. A pixel's
    // grey level can therefore serve directly as its index: level 200 is stored as 200 and looks
    // up 200, 200, 200. The 1024 bytes must go in before the first row.
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        eight.insert(eight.end(), {v, v, v, 0});
    }
    // BMP rows are padded to a multiple of four bytes: at 8 bits, a width of 10 takes 12. The row
    // buffer starts as zeros, which fills the padding. Rows of 32 bits need none, since each pixel
    // is already four bytes.
    const std::size_t eightRow = static_cast<std::size_t>(offline::BmpRowBytes(8, image.width));
    for (int y = 0; y < image.height; ++y) {
        std::vector<std::uint8_t> row(eightRow, 0);
        for (int x = 0; x < image.width; ++x) {
            // Rows are found through rowBytes rather than 3 * width, so the copy stays right if
            // the loaded rows carry padding.
            const std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>(y * image.rowBytes + 3 * x)];
            // The 8-bit copy keeps only the first of the three channels. With a coloured pixel it
            // would no longer be lossless, and the comparison of the outputs would mean nothing.
            ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << "the fixture is expected to be grey";
            thirtyTwo.insert(thirtyTwo.end(), {pixel[0], pixel[1], pixel[2], 0xFF});
            row[static_cast<std::size_t>(x)] = pixel[0];
        }
        eight.insert(eight.end(), row.begin(), row.end());
    }
    const std::string path32 = dir.filePath("32.bmp").toStdString();
    const std::string path8 = dir.filePath("8.bmp").toStdString();
    WriteBytes(path32, thirtyTwo);
    WriteBytes(path8, eight);

    // JSON output is used because its objects hold no file path, so the outputs of three different
    // files can be compared whole. The text form starts with the path and would always differ.
    for (const QStringList& options : {QStringList{"--json"}, QStringList{"--json", "--enlarge"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const ToolRun runs[] = {ZantoRead(options + QStringList{Q(original)}),
                                ZantoRead(options + QStringList{Q(path32)}),
                                ZantoRead(options + QStringList{Q(path8)})};
        EXPECT_EQ(runs[0].exitCode, 0) << runs[0].err;
        // The original must really be read; otherwise three equal failures would satisfy the
        // comparisons below.
        EXPECT_NE(runs[0].out.find("\"rc\":0"), std::string::npos) << runs[0].out;
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[2].out, runs[0].out);
    }
}

TEST(ZantoRead, WritesTheEnginePictureOfTheChosenMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string input = kNumbers + "345_dejavusans_24_dark.bmp";
    auto original = offline::LoadBitmapImage(input);
    ASSERT_TRUE(original);

    // Walks the buffer as one run of three-byte pixels, which requires rows without padding. The
    // colour is given in stored order: blue, green, red.
    auto countColours = [](const offline::BgrImage& image, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        int count = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
            count += image.pixels[i] == b && image.pixels[i + 1] == g && image.pixels[i + 2] == r;
        }
        return count;
    };
    // Each run overwrites this file. That is fine because drawn loads the picture into memory
    // before returning, so earlier results stay available for comparison.
    const std::string out = dir.filePath("out.bmp").toStdString();
    // Runs the tool with --out and the given options and reads the picture it wrote.
    auto drawn = [&](const QStringList& options) -> std::optional<offline::BgrImage> {
        const ToolRun run = ZantoRead(QStringList{"--out", Q(out)} + options + QStringList{Q(input)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        auto picture = offline::LoadBitmapImage(out);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns one. The caller stops on the empty optional instead. The error text is only
        // evaluated when loading failed.
        EXPECT_TRUE(picture) << picture.error().text;
        return picture ? std::optional(picture.value()) : std::nullopt;
    };

    // Mode 1: red ink dots on white, nothing else.
    const auto dots = drawn({"--mode", "1"});
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->width, original.value().width);
    EXPECT_EQ(dots->height, original.value().height);
    const int red = countColours(*dots, 0, 0, 255);
    EXPECT_GT(red, 0);
    // Red and white together account for width times height pixels, so no third colour can be
    // present.
    EXPECT_EQ(red + countColours(*dots, 255, 255, 255), original.value().width * original.value().height);

    // With frames, blue box outlines lie on top.
    const auto framed = drawn({"--mode", "1", "--frames"});
    ASSERT_TRUE(framed);
    // The unframed picture has no blue at all, so blue in the framed one can only come from
    // --frames.
    EXPECT_EQ(countColours(*dots, 255, 0, 0), 0);
    EXPECT_GT(countColours(*framed, 255, 0, 0), 0);

    // Mode 3 draws nothing: the input picture stays.
    const auto untouched = drawn({"--mode", "3"});
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->pixels, original.value().pixels);
}

TEST(ZantoRead, RefusesBadArgumentsAndReportsUnreadableFiles) {
    struct Case {
        QStringList args;
        int exitCode;
        std::string errorPart;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string fourBit = dir.filePath("four.bmp").toStdString();
    // The smallest complete 4-bit picture, 122 bytes: 54 of headers, 16 palette entries of four
    // bytes, and one row whose single pixel is padded to four bytes.
    std::vector<std::uint8_t> file(54 + 64 + 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    offline::WriteLe32(file.data() + offline::kWidthOffset, 1);
    offline::WriteLe32(file.data() + offline::kHeightOffset, 1);
    offline::WriteLe16(file.data() + offline::kBitCountOffset, 4);
    WriteBytes(fourBit, file);
    const QString missing = dir.filePath("missing.bmp");

    // Exit code 2 stands for arguments that are refused, 1 for files that cannot be read, used or
    // written. The argument cases name the readable sample where they can, so that only the option
    // under test is wrong. A --digits without a value gets the same message as a value out of
    // range.
    const std::vector<Case> cases = {
        {{}, 2, "no bitmap file given"},
        {{"--bogus", Q(kSample)}, 2, "unknown option --bogus"},
        {{"--digits", "7", Q(kSample)}, 2, "--digits takes 2, 3 or 4"},
        {{"--digits"}, 2, "--digits takes 2, 3 or 4"},
        {{"--mode", "5", "--out", "x.bmp", Q(kSample)}, 2, "--mode takes"},
        {{"--mode", "1", Q(kSample)}, 2, "--mode and --frames need --out"},
        {{"--out", "x.bmp", Q(kSample), Q(kSample)}, 2, "--out takes a single input file"},
        {{"--teach", "x.zls", Q(kSample)}, 2, "--teach and --truth go together"},
        {{"--teach", "x.zls", "--truth", "12", Q(kSample), Q(kSample)}, 2, "--teach takes a single input file"},
        {{"--learned", "x.zls", "--out", "x.bmp", Q(kSample)}, 2, "--out works with the engine only"},
        {{"--learned", dir.filePath("none.zls"), Q(kSample)}, 1, "no sample set"},
        {{missing}, 1, "入力 BMP DF のオープンに失敗しました。"},
        {{Q(fourBit)}, 1, "ピクセルあたりのビット数= 4"},
        {{"--out", dir.filePath("no/such/dir/out.bmp"), Q(kSample)}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = ZantoRead(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }

    // A file that cannot be read does not stop the others.
    const ToolRun mixed = ZantoRead({missing, Q(kSample)});
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_NE(mixed.err.find(missing.toStdString()), std::string::npos);
    EXPECT_EQ(mixed.out.rfind(kSample + ": rc 0", 0), 0u) << mixed.out;
}

TEST(ZantoRead, TeachesASampleSetAndReadsWithIt) {
    const std::string zone = std::string(ZANTO_SOURCE_DIR) + "/tests/learned/fixtures/bold16/";
    QTemporaryDir dir;
    const QString set = dir.filePath("zone.zls");

    // A number with a digit too few stores nothing, not even an empty set.
    const ToolRun wrong = ZantoRead({"--teach", set, "--truth", "569", "--enlarge", Q(zone + "teach/5690_0.bmp")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("4 glyphs but the number has 3 digits; nothing stored"), std::string::npos) << wrong.err;
    // The set must not exist yet, so the teaching below starts from nothing.
    EXPECT_FALSE(QFile::exists(set));

    // Each picture is taught by a process of its own into the same file, so the set has to grow
    // from run to run. Together the five numbers contain all ten digits; 9 occurs only in 5690.
    // The first four characters of a name are the number shown: "5690_0" gives 5690.
    for (const char* picture : {"5690_0", "1234_1", "7805_2", "2468_3", "1357_4"}) {
        const std::string number = std::string(picture).substr(0, 4);
        const ToolRun taught =
            ZantoRead({"--teach", set, "--truth", Q(number), "--enlarge", Q(zone + "teach/" + picture + ".bmp")});
        EXPECT_EQ(taught.exitCode, 0) << taught.err;
    }
    // This picture lies outside the taught ones, so reading 6789 relies on digits learned from
    // other numbers.
    const QString unseen = Q(zone + "test/6789_7.bmp");
    const ToolRun text = ZantoRead({"--learned", set, "--digits", "4", "--enlarge", Q(zone + "test/6789_7.bmp")});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, unseen.toStdString() + ": rc 0  codes 6 7 8 9  number 6789\n");

    const ToolRun json = ZantoRead({"--learned", set, "--json", "--enlarge", unseen});
    const std::vector<QJsonObject> objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), 1u);
    // The fallback of -9 keeps an absent rc from passing as 0.
    EXPECT_EQ(objects[0]["rc"].toInt(-9), 0);
    EXPECT_EQ(objects[0]["digits"].toArray(), QJsonArray({6, 7, 8, 9}));
    // One score is expected for each of the four digits.
    EXPECT_EQ(objects[0]["scores"].toArray().size(), 4);

    // A damaged set is refused with its reason.
    QFile file(set);
    // ReadWrite keeps the existing contents, whereas WriteOnly alone would empty the file. Only
    // bytes 100 and 101 are replaced, so the damage lies in the content. Closing writes it out
    // before the tool starts.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100);
    file.write("xx");
    file.close();
    const ToolRun damaged = ZantoRead({"--learned", set, "--enlarge", unseen});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("the sample set is damaged"), std::string::npos) << damaged.err;
    EXPECT_TRUE(damaged.out.empty());
}

} // namespace
