// The display reader and the engine reader: their checks, their messages and the
// conversion of every depth into the engine's 24-bit layout.
#include "bmp_builder.h"
#include "offline/bitmap_image_reader.h"
#include "offline/bitmap_writer.h"
#include "offline/engine_bitmap_reader.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zanto::offline {
namespace {

using testing::BmpSpec;
using testing::BuildBmp;
using testing::GreyPalette;

// The two captions differ in the depths they list: the display reader also takes 4-bit files,
// while the engine reader stops at 8.
const std::string kDisplayDepthCaption = "本ファイルは32,24,16,8,4ビットタイプではないため処理できません";
const std::string kEngineDepthCaption = "本ファイルは32,24,16,8ビットタイプではないため処理できません";
const std::string kDisplayShort = "BMPファイルの長さが十分ありません";
const std::string kEngineShort = "入力 BMP DFは長さが十分ありません";
const std::string kSizeText = "画像の大きさが処理できる範囲にありません";

// A 2 x 2 picture in 24 bits with distinct pixels.
BmpSpec Small24() {
    BmpSpec spec(2, 2, 24);
    // Rows are stored bottom-up, so 7 to 12 is the top row of the picture. Each row has 6 pixel
    // bytes and 2 bytes of padding.
    spec.rows = {{1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}};
    return spec;
}

// One file with the outcome expected from both readers. They check the same bytes independently,
// so a file may pass one and fail the other. For an accepted file the caption is not looked at.
struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string displayText; // empty: the display reader accepts the file
    std::string displayCaption;
    std::string engineText; // empty: the engine reader accepts the file
    std::string engineCaption;
};

// Builds the file from a consistent spec and patches the header afterwards, so the rows and the
// file length stay those of the spec while the header claims another size.
std::vector<std::uint8_t> WithHeader(BmpSpec spec, std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> file = BuildBmp(spec);
    WriteLe32(file.data() + kWidthOffset, static_cast<std::uint32_t>(width));
    WriteLe32(file.data() + kHeightOffset, static_cast<std::uint32_t>(height));
    return file;
}

std::vector<RefusalCase> RefusalCases() {
    std::vector<std::uint8_t> notBm = BuildBmp(Small24());
    notBm[0] = 'X';
    // With no rows given, the file ends after its 14 + 40 bytes of headers.
    std::vector<std::uint8_t> exactly54 = BuildBmp(BmpSpec(1, 1, 24));
    std::vector<std::uint8_t> truncated = BuildBmp(Small24());
    // The whole file is 54 + 2 * 8 = 70 bytes, so dropping one leaves the last row incomplete.
    truncated.pop_back();
    BmpSpec fourBit = BmpSpec(2, 1, 4).WithPalette(GreyPalette(16)).WithRows({{0x12, 0, 0, 0}});
    // An 8-bit pixel can select at most 256 entries, so a declared count of 300 cannot be right.
    BmpSpec manyColours = BmpSpec(1, 1, 8, 300).WithRows({{0, 0, 0, 0}});
    // In a BMP header a colour count of 0 stands for the full palette of the depth, here 256
    // entries or 1024 bytes. Only 10 entries are present, so the file is too short.
    BmpSpec shortPalette = BmpSpec(1, 1, 8, 0).WithPalette(GreyPalette(10));
    BmpSpec oneBit = BmpSpec(8, 1, 1).WithRows({{0, 0, 0, 0}});
    // One row of 1025 pixels at 4 bytes each is 4100 bytes, so the file is complete. The display
    // reader accepts it and only the engine reader's narrower size range refuses it.
    BmpSpec wideEngine = BmpSpec(1025, 1, 32).WithRows({std::vector<std::uint8_t>(4100, 0)});

    // Some cases pin the order of the checks. At 2 x 3000 the engine reader complains about the
    // size before it looks at the length, while the display reader accepts the size and then finds
    // the rows missing. At 3 x 2 the size suits both, but the rows need 2 * 12 = 24 bytes and 16
    // are there. INT_MIN has its own case because its positive counterpart does not fit an int.
    return {
        {"signature", notBm, "BMPファイルではありません", "中断します", "", ""},
        {"headers only", exactly54, kDisplayShort, "中断します", kEngineShort, "確認のこと"},
        {"tiny", {'B', 'M', 0}, kDisplayShort, "中断します", kEngineShort, "確認のこと"},
        {"truncated rows", truncated, kDisplayShort, "中断します", kEngineShort, "確認のこと"},
        {"one bit", BuildBmp(oneBit), "ピクセルあたりのビット数= 1", kDisplayDepthCaption,
         "ピクセルあたりのビット数= 1", kEngineDepthCaption},
        {"four bit", BuildBmp(fourBit), "", "", "ピクセルあたりのビット数= 4", kEngineDepthCaption},
        {"palette count", BuildBmp(manyColours), "パレットの色数が不正です\n色数= 300", "中断します",
         "パレットの色数が不正です\n色数= 300", "確認のこと"},
        {"palette cut short", BuildBmp(shortPalette), kDisplayShort, "中断します", kEngineShort, "確認のこと"},
        {"zero height", WithHeader(Small24(), 2, 0), kSizeText, "中断します", kSizeText, "確認のこと"},
        {"zero width", WithHeader(Small24(), 0, 2), kSizeText, "中断します", kSizeText, "確認のこと"},
        {"negative width", WithHeader(Small24(), -2, 2), kSizeText, "中断します", kSizeText, "確認のこと"},
        {"lowest height", WithHeader(Small24(), 2, INT_MIN), kSizeText, "中断します", kSizeText, "確認のこと"},
        {"huge", WithHeader(Small24(), 100000, 100000), kSizeText, "中断します", kSizeText, "確認のこと"},
        {"claims more rows", WithHeader(Small24(), 2, 3000), kDisplayShort, "中断します", kSizeText, "確認のこと"},
        {"claims wider rows", WithHeader(Small24(), 3, 2), kDisplayShort, "中断します", kEngineShort, "確認のこと"},
        {"wider than the engine", BuildBmp(wideEngine), "", "", kSizeText, "確認のこと"},
    };
}

// An empty text means the reader accepts the file; else the error starts with the text.
template <typename Result>
void ExpectOutcome(const Result& result, const std::string& text, const std::string& caption) {
    if (text.empty()) {
        // The streamed text is evaluated only if the check fails, so error() is not called on a
        // successful result.
        EXPECT_TRUE(result) << result.error().text;
        return;
    }
    // A failed ASSERT returns from this helper only, so the calling loop still goes on to the
    // other reader and the remaining cases.
    ASSERT_FALSE(result);
    // Compares just the beginning, so a reader may add details after the expected text; the
    // caption below must match in full.
    EXPECT_EQ(result.error().text.compare(0, text.size(), text), 0) << result.error().text;
    EXPECT_EQ(result.error().caption, caption);
}

TEST(BitmapReaders, RefuseLyingOrUnsupportedFilesWithTheirOwnWords) {
    for (const RefusalCase& c : RefusalCases()) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(DecodeBitmapFile(c.file), c.displayText, c.displayCaption);
        ExpectOutcome(ReadBitmapBytes(c.file), c.engineText, c.engineCaption);
    }
}

// The engine image for a file must equal the 24-bit bottom-up file of the same picture.
TEST(ReadBitmapBytes, BringsEveryDepthAndRowOrderIntoTheTwentyFourBitLayout) {
    const std::vector<std::uint8_t> reference = BuildBmp(Small24());
    BmpSpec thirtyTwo(2, 2, 32);
    // The fourth bytes are 0xFF in one row and 0 in the other, and neither value may affect the
    // result.
    thirtyTwo.rows = {{1, 2, 3, 0xFF, 4, 5, 6, 0xFF}, {7, 8, 9, 0, 10, 11, 12, 0}};
    BmpSpec topDown(2, -2, 24);
    // These are the rows of Small24 in reverse order; with the negative height they describe the
    // same picture.
    topDown.rows = {{7, 8, 9, 10, 11, 12, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}};
    BmpSpec eight(2, 2, 8, 4);
    eight.palette = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};
    // Each of the four palette entries holds one pixel of Small24, so the indexes 0 to 3 in
    // bottom-up order rebuild it.
    eight.rows = {{0, 1, 0, 0}, {2, 3, 0, 0}};

    for (const BmpSpec& spec : {thirtyTwo, topDown, eight}) {
        SCOPED_TRACE(spec.bitCount);
        auto read = ReadBitmapBytes(BuildBmp(spec));
        ASSERT_TRUE(read) << read.error().text;
        EXPECT_EQ(read.value().width, 2);
        EXPECT_EQ(read.value().height, 2);
        // The depth reported is that of the source file, while the header inside the converted
        // image says 24.
        EXPECT_EQ(read.value().bitsPerPixel, spec.bitCount);
        const std::vector<std::uint8_t>& image = read.value().image;
        // The size has to be settled first: the three-iterator std::equal below takes its length
        // from the image and would read past a shorter reference.
        ASSERT_EQ(image.size(), reference.size());
        EXPECT_EQ(ReadLe16(image.data() + kBitCountOffset), 24);
        EXPECT_EQ(ReadLe32(image.data() + kFileSizeOffset), image.size());
        // The comparison starts after the 54 header bytes and includes the row padding, so the
        // converted rows must be padded with zeros like those of the reference.
        EXPECT_TRUE(std::equal(image.begin() + 54, image.end(), reference.begin() + 54));
    }

    // The engine reader takes no notice of the signature.
    std::vector<std::uint8_t> unsigned24 = BuildBmp(Small24());
    unsigned24[0] = unsigned24[1] = 0;
    auto read = ReadBitmapBytes(unsigned24);
    ASSERT_TRUE(read) << read.error().text;
    EXPECT_TRUE(std::equal(read.value().image.begin() + 54, read.value().image.end(), reference.begin() + 54));
}

TEST(ReadBitmapBytes, SixteenBitPixelsAreConvertedWithoutScaling) {
    BmpSpec spec = BmpSpec(1, 1, 16).WithRows({{0xFF, 0xFF, 0, 0}});
    auto read = ReadBitmapBytes(BuildBmp(spec));
    ASSERT_TRUE(read) << read.error().text;
    // One converted pixel takes 3 bytes and its row is padded to 4. The source row is also 4
    // bytes, but holds a 2-byte pixel.
    ASSERT_EQ(read.value().image.size(), 54u + 4u);
    // The word 0xFFFF gives 31 * 8 = 248 for blue and red and 63 * 4 = 252 for green, the same
    // values the display side decodes.
    EXPECT_EQ(read.value().image[54], 248);
    EXPECT_EQ(read.value().image[55], 252);
    EXPECT_EQ(read.value().image[56], 248);
}

// Gives each test a directory of its own under the system's temporary directory, made before the
// test body and removed with its contents afterwards. The test's name is part of the path, which
// keeps the tests of this fixture apart.
class BitmapFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zanto-offline-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(BitmapFiles, ReadFromDiskAndReportFilesThatCannotBeOpened) {
    const std::string path = Write("small.bmp", BuildBmp(Small24()));
    auto shown = LoadBitmapImage(path);
    ASSERT_TRUE(shown) << shown.error().text;
    // The display image has its top row first and no padding, so the second stored row leads and
    // the zeros are gone.
    EXPECT_EQ(shown.value().pixels, (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    auto engine = ReadBitmapFile(path);
    ASSERT_TRUE(engine) << engine.error().text;
    const std::vector<std::uint8_t> stored = BuildBmp(Small24());
    // The engine image keeps the file's own layout, bottom-up with padding. Passing both end
    // iterators makes a difference in length fail as well.
    EXPECT_TRUE(
        std::equal(engine.value().image.begin() + 54, engine.value().image.end(), stored.begin() + 54, stored.end()));

    // A directory is tried beside a missing file because on Linux opening one can succeed and only
    // reading it fails. Both readers must still report it as a file that could not be opened.
    for (const std::string& bad : {(dir_ / "missing.bmp").string(), dir_.string()}) {
        SCOPED_TRACE(bad);
        auto missingShown = LoadBitmapImage(bad);
        ASSERT_FALSE(missingShown);
        EXPECT_EQ(missingShown.error().text, "ファイルオープンに失敗しました");
        EXPECT_EQ(missingShown.error().caption, "確認");
        auto missingEngine = ReadBitmapFile(bad);
        ASSERT_FALSE(missingEngine);
        EXPECT_EQ(missingEngine.error().text, "入力 BMP DF のオープンに失敗しました。");
        EXPECT_EQ(missingEngine.error().caption, "中断します");
    }
}

// Image tools write larger information headers (V4, V5) and put the rows where the file
// header's pixel-data offset says; such files read exactly like their 54-byte twins.
TEST(BitmapReaders, LargerHeadersAreReadFromThePixelDataOffset) {
    // The macro is joined to the literal at compile time, so the build has to define it as a
    // quoted string.
    const std::string fixtures = ZANTO_TEST_DATA_DIR "/fixtures/";
    for (const auto& [larger, plain] :
         {std::pair{"rose24_v5.bmp", "rose24_plain.bmp"}, std::pair{"rose16_v4.bmp", "rose16_plain.bmp"}}) {
        SCOPED_TRACE(larger);
        auto shown = LoadBitmapImage(fixtures + larger);
        auto shownTwin = LoadBitmapImage(fixtures + plain);
        ASSERT_TRUE(shown) << shown.error().text;
        ASSERT_TRUE(shownTwin) << shownTwin.error().text;
        // A width of 7 leaves padding at both depths: 21 bytes round up to 24 and 14 round up to
        // 16. A wrong start or row length would therefore shift the pixels.
        EXPECT_EQ(shown.value().width, 7);
        EXPECT_EQ(shown.value().height, 5);
        EXPECT_EQ(shown.value().pixels, shownTwin.value().pixels);
        auto engine = ReadBitmapFile(fixtures + larger);
        auto engineTwin = ReadBitmapFile(fixtures + plain);
        ASSERT_TRUE(engine) << engine.error().text;
        ASSERT_TRUE(engineTwin) << engineTwin.error().text;
        // The engine image has 54 bytes of headers however large those of the source were, so both
        // sides are compared from there.
        EXPECT_TRUE(std::equal(engine.value().image.begin() + 54, engine.value().image.end(),
                               engineTwin.value().image.begin() + 54, engineTwin.value().image.end()));
    }
}

TEST(BitmapReaders, PixelDataOffsetIsHonouredOnlyInsideTheFileAndAfterThePalette) {
    const std::vector<std::uint8_t> plain = BuildBmp(Small24());
    // Four filler bytes between the headers and the rows, announced by the offset.
    std::vector<std::uint8_t> gap = plain;
    // The rows now begin at 54 + 4 = 58. A reader that ignored the offset would take the 0xEE
    // filler for the first pixel bytes.
    gap.insert(gap.begin() + 54, {0xEE, 0xEE, 0xEE, 0xEE});
    WriteLe32(gap.data() + kPixelOffsetOffset, 58);
    // An offset inside the headers means the rows follow them, as in every 54-byte file.
    std::vector<std::uint8_t> early = plain;
    WriteLe32(early.data() + kPixelOffsetOffset, 20);
    for (const auto* file : {&gap, &early}) {
        auto shown = DecodeBitmapFile(*file);
        ASSERT_TRUE(shown) << shown.error().text;
        // Both variants must decode to the picture of the unchanged file, top row first.
        EXPECT_EQ(shown.value().pixels, (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
        auto engine = ReadBitmapBytes(*file);
        ASSERT_TRUE(engine) << engine.error().text;
        EXPECT_TRUE(
            std::equal(engine.value().image.begin() + 54, engine.value().image.end(), plain.begin() + 54, plain.end()));
    }
    std::vector<std::uint8_t> outside = plain;
    // The offset equals the file size, the first position past the last byte, so no row data is
    // left and both readers answer with their message for a short file.
    WriteLe32(outside.data() + kPixelOffsetOffset, static_cast<std::uint32_t>(outside.size()));
    auto shown = DecodeBitmapFile(outside);
    ASSERT_FALSE(shown);
    EXPECT_EQ(shown.error().text, kDisplayShort);
    auto engine = ReadBitmapBytes(outside);
    ASSERT_FALSE(engine);
    EXPECT_EQ(engine.error().text, kEngineShort);
}

} // namespace
} // namespace zanto::offline
