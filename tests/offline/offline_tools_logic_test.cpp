// The logic of the offline tools, without a screen: the data-file list and its commands,
// the result file's name, the viewer slots and captions, the debug log's text forms and
// the sample bitmap's save proposal.
#include "offline/debug_log.h"
#include "offline/df_list.h"
#include "offline/sample_bitmap_save.h"
#include "offline/viewer_slots.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zanto::offline {
namespace {

// Gives each test an empty directory of its own, kept apart by the test's name. SetUp removes the
// directory before making it, so files left by an aborted run cannot show up in a listing.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zanto-offline-tools-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes one byte, replacing what the file held. The parent directory must exist: a stream
    // that cannot open the file reports nothing here.
    void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }

    std::filesystem::path dir_;
};

TEST(DfListEntry, NameFilledToTwentyColumnsThenTheDate) {
    // Seven characters and 13 blanks fill the 20 columns, and the year keeps its last two digits.
    // In the last case the name has 6 characters but 10 bytes in UTF-8, so it gets 14 blanks, not
    // 10.
    EXPECT_EQ(DfListEntry("ab1.bmp", 2026, 12, 5), "ab1.bmp             26/12/05");
    // 20 digits and ".bmp": the date cuts the name at 20 columns.
    EXPECT_EQ(DfListEntry("12345678901234567890.bmp", 2009, 1, 31), "1234567890123456789009/01/31");
    // Columns are characters, not bytes.
    EXPECT_EQ(DfListEntry("数字.bmp", 2030, 7, 8), "数字.bmp              30/07/08");
}

TEST_F(TempDir, ListKeepsPrefixedBitmapsAndHidesResultFilesWithTheirWholeNames) {
    // Four of these nine stay. abc.bmp, ab1c.bmp and ab3C.BMP have a c or C right before the
    // ending and count as result files, xab.bmp lacks the prefix and ab4.png has another ending.
    for (const char* name : {"ab1.bmp", "abx.bmp", "abc.bmp", "ab1c.bmp", "xab.bmp", "ab2.BMP", "ab3C.BMP", "ab4.png",
                             "ab with blanks and a long name.bmp"}) {
        Touch(name);
    }
    // A directory is left out even when its name fits the prefix and the ending.
    std::filesystem::create_directory(dir_ / "abdir.bmp");
    const std::vector<DfEntry> listed = ListDataFiles(dir_.string(), "ab");
    std::vector<std::string> names;
    for (const DfEntry& entry : listed) {
        names.push_back(entry.name);
        // Just the name columns are compared, since the date after them is the file's own. Cutting
        // at 20 bytes matches 20 columns because these names are ASCII.
        EXPECT_EQ(entry.line.substr(0, 20), DfListEntry(entry.name, 2000, 1, 1).substr(0, 20));
    }
    // The order is by byte value: the blank sorts before the digits, and the digits before x.
    EXPECT_EQ(names, (std::vector<std::string>{"ab with blanks and a long name.bmp", "ab1.bmp", "ab2.BMP", "abx.bmp"}));
    EXPECT_TRUE(ListDataFiles((dir_ / "missing").string(), "").empty());
}

TEST(ConvertedFileName, InsertsCBeforeTheBmpEndingAndNeverGivesTheInputBack) {
    // The ending keeps its case, and a name without one gets both the c and .bmp.
    EXPECT_EQ(ConvertedFileName("/pics/ab1.bmp"), "/pics/ab1c.bmp");
    EXPECT_EQ(ConvertedFileName("a.BMP"), "ac.BMP");
    EXPECT_EQ(ConvertedFileName("/pics/picture"), "/pics/picturec.bmp");
    // A result's name is refused by the list filter, so the output of one search is not offered as
    // the input of the next.
    EXPECT_FALSE(IsListedDataFile(FileNameOf(ConvertedFileName("/pics/ab1.bmp")), ""));
}

TEST(DfListCommands, DeleteSelectionRenameAndLengthRefusals) {
    // {deleted line, lines before} -> line selected after the new list is made
    const std::vector<std::array<int, 3>> deletes = {{2, 3, 1}, {0, 3, 0}, {1, 3, 1}, {0, 1, -1}, {0, 2, 0}};
    // The line that moves up into the gap is selected. Deleting the last of three (2 of 3) has no
    // such line and falls back to 1, and deleting the sole line gives -1, no selection.
    for (const auto& [deleted, before, expected] : deletes) {
        EXPECT_EQ(SelectionAfterDelete(deleted, before), expected) << deleted << " of " << before;
    }
    const std::vector<DfEntry> listed = {{"ab1.bmp", ""}, {"abx.bmp", ""}};
    EXPECT_EQ(RenameNameRefusal("")->text, "ファイルが有効に定義されていません");
    EXPECT_TRUE(RenameNameRefusal("sub/x.bmp").has_value());
    EXPECT_FALSE(RenameNameRefusal("new name.bmp").has_value());
    const auto same = RenameTargetRefusal("abx.bmp", "/pics", listed);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->text, "同一名のファイルが存在します。");
    EXPECT_EQ(same->caption, "書替えできません");
    EXPECT_FALSE(RenameTargetRefusal("ABX.bmp", "/pics", listed).has_value()); // byte for byte
    // The name has 254 bytes, so the joined path would have 6 + 254 = 260, while PathRefusal
    // accepts 255 and refuses 256 below.
    EXPECT_TRUE(RenameTargetRefusal(std::string(250, 'n') + ".bmp", "/pics", listed).has_value());

    EXPECT_FALSE(PrefixRefusal(std::string(26, 'p')).has_value());
    EXPECT_TRUE(PrefixRefusal(std::string(27, 'p')).has_value());
    EXPECT_FALSE(PathRefusal("/" + std::string(254, 'p')).has_value());
    EXPECT_TRUE(PathRefusal("/" + std::string(255, 'p')).has_value());
    EXPECT_EQ(JoinDfPath("/pics/", "a.bmp"), "/pics/a.bmp");
    EXPECT_EQ(JoinDfPath("/pics", "a.bmp"), "/pics/a.bmp");
}

TEST(ViewerSlots, LowestFreeSlotIsTakenAndTheCaptionNamesIt) {
    ViewerSlots slots;
    // A slot counts as taken once Fill has run for it, so the lowest free index rises by one each
    // round.
    for (int i = 0; i < kViewerSlotCount; ++i) {
        ASSERT_EQ(slots.FreeSlot(), i);
        BgrImage picture;
        picture.width = 640;
        picture.height = 480;
        slots.Fill(i, picture, "file" + std::to_string(i) + ".bmp");
    }
    EXPECT_TRUE(slots.AllInUse());
    EXPECT_EQ(slots.FreeSlot(), -1);
    slots.Release(2);
    EXPECT_TRUE(slots.slot(2).picture.pixels.empty());
    ASSERT_EQ(slots.FreeSlot(), 2);
    // Three pixels of 3 bytes make 9 bytes a row and 18 for two rows. The 40-character name is cut
    // to 31 when stored, and the caption counts slots from 1, so slot 2 reads Sr[3].
    slots.Fill(2, BgrImage{3, 2, 9, std::vector<std::uint8_t>(18)}, std::string(40, 'n'));
    EXPECT_EQ(slots.lastOpenedSlot(), 2);
    EXPECT_EQ(slots.slot(2).name, std::string(31, 'n'));
    EXPECT_EQ(ViewerCaption(slots.slot(2)),
              "◆画像Viewer Sr[3] 表示[100 %] DF[" + std::string(31, 'n') + "] ﾄﾞｯﾄ[3 x 2] ﾓｰﾀﾞﾚｽ,親画面操作可");
    // The values fit one step for 16 pixels with a floor of 20: 640 / 16 = 40 and 480 / 16 = 30,
    // while 100 / 16 = 6 is raised to 20.
    EXPECT_EQ(ViewerScrollMaximum(100), 20);
    EXPECT_EQ(ViewerScrollMaximum(640), 40);
    EXPECT_EQ(ViewerScrollMaximum(480), 30);
}

TEST(DebugLog, CaptionWindowTextAndSavedBytes) {
    DebugLog log;
    EXPECT_EQ(DebugCaption(log), "デバッグ結果( 0/0 Bytes 0/0 Lines)");
    EXPECT_EQ(DebugWindowText(log, DebugTextLimit(log, 0)), "");
    EXPECT_EQ(DebugFileBytes(log), "");

    ASSERT_TRUE(log.Append("ab"));
    // The length is passed because a plain literal would end at the zero byte. The caption counts
    // 2 + 3 = 5 bytes, without line ends.
    ASSERT_TRUE(log.Append(std::string("c\0d", 3)));
    EXPECT_EQ(DebugCaption(log), "デバッグ結果( 5/65536 Bytes 2/1024 Lines)");
    EXPECT_EQ(DebugTextLimit(log, 0), 20000);
    EXPECT_EQ(DebugTextLimit(log, 25000), 25000);
    // The window text keeps the zero byte, and each line gains CR LF: 4 + 5 = 9 bytes. With a
    // limit of 8 the second line is dropped whole, not cut. The saved form below has a blank in
    // place of the zero byte.
    EXPECT_EQ(DebugWindowText(log, 20000), std::string("ab\r\nc\0d\r\n", 9));
    // Lines are shown while they fit the limit.
    EXPECT_EQ(DebugWindowText(log, 8), "ab\r\n");
    EXPECT_EQ(DebugFileBytes(log), "ab\r\nc d\r\n");
}

TEST(DebugLog, CapacitiesGrowInBlocksUpToTheCeiling) {
    DebugLog log;
    const std::string line(1000, 'x');
    for (int i = 0; i < 70; ++i) {
        ASSERT_TRUE(log.Append(line));
    }
    // 70 lines of 1000 bytes pass the 65536 bytes that the caption above shows after a first
    // append, so a second block is needed.
    EXPECT_EQ(log.byteCapacity(), 2 * kDebugByteBlock);
    EXPECT_EQ(log.Line(69), line);
    // A refused append leaves the log as it was, so the line count stays 70.
    EXPECT_FALSE(log.Append(std::string(kDebugByteCeiling, 'y')));
    EXPECT_EQ(log.lineCount(), 70);
}

TEST_F(TempDir, SampleSaveStartsAtTheRememberedFileWhileItExists) {
    const std::string remembered = (dir_ / "s" / "a.bmp").string();
    // The remembered file does not exist yet, so neither its folder nor its name is proposed.
    SaveDialogStart start = SampleSaveStart(remembered, "/prog");
    EXPECT_EQ(start.directory, "/prog");
    EXPECT_EQ(start.fileName, "");
    std::filesystem::create_directories(dir_ / "s");
    Touch("s/a.bmp");
    start = SampleSaveStart(remembered, "/prog");
    EXPECT_EQ(start.directory, (dir_ / "s").string());
    EXPECT_EQ(start.fileName, "a.bmp");
    EXPECT_EQ(SampleSaveStart("", "/prog").directory, "/prog");
    // The limit lies between 15, the highest depth refused here, and 16, the lowest accepted.
    for (int depth : {4, 8, 15}) {
        EXPECT_FALSE(DisplayDepthWritable(depth)) << depth;
    }
    for (int depth : {16, 24, 32}) {
        EXPECT_TRUE(DisplayDepthWritable(depth)) << depth;
    }
}

} // namespace
} // namespace zanto::offline
