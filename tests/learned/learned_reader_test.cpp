// The learned reader on a rendered zone whose bold digits the rules misread: taught from a
// handful of pictures it reads unseen ones exactly, and a digit it was never shown reads -1.
// fixtures/bold16: DejaVu Sans Bold in a 16-pixel zone, dark on bright, made with
// bench/learned/render_zones.py --height 16 --colours dark --render aa. The other fixtures,
// made the same way from ten teaching pictures, hold unseen pictures that used to read -1:
// liberation12 (Liberation Sans, 12 pixels, bright on dark: glyphs that touch),
// freemono16redsubpixel (FreeMono, red on black, subpixel colours: thin strokes that live in
// the weak channels), inconsolata16redmono (Inconsolata unsmoothed: 6 and 8 stand a pixel
// taller than the other digits) and dseg16subpixel (seven-segment digits, subpixel colours).
// The 12-pixel zones liberation12red and freemono12red, red on black, are taught one picture
// at a time as the monitor teaches: their digits first come touching their neighbours, and a
// thin stroke of FreeMono's 0 falls apart from the rest of it. dseg7italic16redsubpixel
// (DSEG7 Classic Italic, red on black, subpixel colours) holds digits in separate segments:
// a 7 whose faint top bar alone ties its upright to its top-left segment, and digits that
// almost touch, so that their enlarged edges fill the gap between them. dseg7italic16subpixel
// (the same font, bright on dark) holds a 1 that comes out a pixel shorter than the taught ones.
#include "learned/learned_reader.h"
#include "tools/zanto-read/zone_rgb.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zanto;

const std::string kFixtures = std::string(ZANTO_TEST_DATA_DIR) + "/fixtures/";
const std::string kZone = kFixtures + "bold16/";

using ZonePicture = tools::ZoneRgb;

// The file as the monitor hands it over: RGB, enlarged as a zone.
ZonePicture Enlarged(const std::string& path) {
    std::string error;
    std::optional<ZonePicture> zone = tools::LoadZoneRgb(path, true, error);
    EXPECT_TRUE(zone) << path << ": " << error;
    return zone.value_or(ZonePicture{});
}

// (number, path) of every picture in the folder; the number starts the file name.
std::vector<std::pair<std::string, std::string>> Pictures(const std::string& folder, const std::string& zone = kZone) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(zone + folder)) {
        const std::string name = entry.path().filename().string();
        pictures.emplace_back(name.substr(0, name.find('_')), entry.path().string());
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

std::vector<std::int32_t> DigitsOf(const std::string& number) {
    std::vector<std::int32_t> digits;
    for (char c : number) {
        digits.push_back(c - '0');
    }
    return digits;
}

learned::SampleSet TaughtFrom(const std::vector<std::pair<std::string, std::string>>& pictures) {
    learned::SampleSet set;
    for (const auto& [number, path] : pictures) {
        const ZonePicture zone = Enlarged(path);
        const learned::TeachResult taught = learned::TeachLearned(set, zone.rows, zone.width, zone.height, number);
        EXPECT_TRUE(taught.stored) << path << ": " << taught.message;
    }
    return set;
}

TEST(LearnedReader, ReadsUnseenPicturesOfEachTaughtZoneExactly) {
    for (const char* name :
         {"bold16", "liberation12", "liberation12red", "freemono12red", "freemono16redsubpixel", "inconsolata16redmono",
          "dseg16subpixel", "dseg7italic16redsubpixel", "dseg7italic16subpixel"}) {
        SCOPED_TRACE(name);
        const std::string zoneFolder = kFixtures + name + "/";
        const learned::SampleSet set = TaughtFrom(Pictures("teach", zoneFolder));
        const auto counts = learned::SamplesPerDigit(set);
        for (int digit = 0; digit < 10; ++digit) {
            EXPECT_GT(counts[static_cast<std::size_t>(digit)], 0) << digit;
        }
        for (const auto& [number, path] : Pictures("test", zoneFolder)) {
            const ZonePicture zone = Enlarged(path);
            const learned::LearnedReading reading = learned::ReadLearned(set, zone.rows, zone.width, zone.height);
            EXPECT_EQ(reading.rc, 0) << path;
            EXPECT_EQ(reading.Codes(), DigitsOf(number)) << path;
            for (const learned::GlyphReading& glyph : reading.glyphs) {
                EXPECT_GT(glyph.box.Width(), 0);
                EXPECT_LE(glyph.box.x1, zone.width);
            }
        }
    }
}

TEST(LearnedReader, ADigitNeverTaughtReadsMinusOneAndTheOthersStayRight) {
    auto teach = Pictures("teach");
    std::erase_if(teach, [](const auto& picture) { return picture.first.find('9') != std::string::npos; });
    const learned::SampleSet set = TaughtFrom(teach);
    ASSERT_EQ(learned::SamplesPerDigit(set)[9], 0);
    int unknownNines = 0;
    for (const auto& [number, path] : Pictures("test")) {
        const ZonePicture zone = Enlarged(path);
        const std::vector<std::int32_t> codes = learned::ReadLearned(set, zone.rows, zone.width, zone.height).Codes();
        std::vector<std::int32_t> expected = DigitsOf(number);
        std::replace(expected.begin(), expected.end(), 9, -1);
        EXPECT_EQ(codes, expected) << path;
        unknownNines += static_cast<int>(std::count(codes.begin(), codes.end(), -1));
    }
    EXPECT_GE(unknownNines, 3);
}

TEST(LearnedReader, AnEmptySetReadsEveryGlyphAsUnknownAndABlankPictureAsNothing) {
    const ZonePicture zone = Enlarged(kZone + "test/402_8.bmp");
    const learned::LearnedReading reading = learned::ReadLearned({}, zone.rows, zone.width, zone.height);
    EXPECT_EQ(reading.rc, 0);
    EXPECT_EQ(reading.Codes(), (std::vector<std::int32_t>{-1, -1, -1}));

    const monitor::RgbRows blank(static_cast<std::size_t>(zone.width * zone.height * 3), 200);
    EXPECT_EQ(learned::ReadLearned({}, blank, zone.width, zone.height).rc, -1);
}

TEST(LearnedReader, TeachingWithTheWrongNumberOfDigitsStoresNothing) {
    learned::SampleSet set = TaughtFrom({{"1234", kZone + "teach/1234_1.bmp"}});
    const std::size_t before = set.samples.size();
    const ZonePicture zone = Enlarged(kZone + "teach/5690_0.bmp");
    for (const char* truth : {"569", "56900", "56a0", ""}) {
        const learned::TeachResult taught = learned::TeachLearned(set, zone.rows, zone.width, zone.height, truth);
        EXPECT_FALSE(taught.stored) << truth;
        EXPECT_FALSE(taught.message.empty()) << truth;
        EXPECT_EQ(set.samples.size(), before) << truth;
    }
}

} // namespace
