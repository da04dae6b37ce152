// The built-in reader with the shipped weights: zones in fonts, colours and renderings that the
// rule engine misreads read exactly; shapes that are not digits read as no digit.
#include "builtin/builtin_reader.h"
#include "tools/zanto-read/zone_rgb.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace zanto::builtin;

const BuiltinModel& ShippedModel() {
    static const BuiltinModel model = [] {
        std::string error;
        auto loaded = LoadBuiltinModel(std::string(ZANTO_SOURCE_DIR) + "/builtin/zanto-reader.weights", error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : BuiltinModel{};
    }();
    return model;
}

BuiltinReading ReadFixture(const std::string& name) {
    std::string error;
    const auto zone =
        zanto::tools::LoadZoneRgb(std::string(ZANTO_TEST_DATA_DIR) + "/fixtures/" + name + ".bmp", true, error);
    EXPECT_TRUE(zone) << name << ": " << error;
    return zone ? ReadBuiltin(ShippedModel(), zone->rows, zone->width, zone->height) : BuiltinReading{};
}

std::string Digits(const BuiltinReading& reading) {
    std::string text;
    for (const BuiltinGlyph& glyph : reading.glyphs) {
        text += glyph.digit < 0 ? '?' : static_cast<char>('0' + glyph.digit);
    }
    return text;
}

TEST(BuiltinReader, ReadsTheZonesTheRulesMisreadExactly) {
    // Name: the number shown, then how it is drawn.
    for (const char* name :
         {"4002_dejavu-sans-mono-18", "1010_dejavu-sans-mono-18-terminal", "3141_dejavu-sans-28",
          "5096_dejavu-sans-bold-28", "2718_red-on-black-liberation-sans-20", "7105_dseg7-24", "4681_drawn-segments-30",
          "1234_misc-fixed-9x15", "9085_terminus-16", "3752_dseg7-light-tight-zone-22"}) {
        const BuiltinReading reading = ReadFixture(name);
        EXPECT_EQ(reading.rc, 0) << name;
        EXPECT_EQ(Digits(reading), std::string(name).substr(0, 4)) << name;
        for (const BuiltinGlyph& glyph : reading.glyphs) {
            EXPECT_GE(glyph.confidence, ShippedModel().acceptPerMille) << name;
            EXPECT_LT(glyph.left, glyph.right) << name;
            EXPECT_LT(glyph.top, glyph.bottom) << name;
        }
        // Left to right, as the monitor passes them on.
        EXPECT_TRUE(std::is_sorted(reading.glyphs.begin(), reading.glyphs.end(),
                                   [](const BuiltinGlyph& a, const BuiltinGlyph& b) { return a.left < b.left; }))
            << name;
        EXPECT_EQ(reading.Codes().size(), reading.glyphs.size()) << name;
    }
}

TEST(BuiltinReader, ZonesDrawnTightAroundTheDigitsReadExactly) {
    // Captured from real programs with the zone a pixel clear of the ink, so the picture's edges
    // are mostly ink and blur: taken for the background, they turned the gaps between the digits
    // into ones (5286 read as 512186) or the whole zone into one glyph.
    for (const char* name :
         {"5286_dejavu-sans-mono-18-terminal-tight", "7113_dejavu-sans-mono-18-terminal-tight",
          "8309_misc-fixed-6x13-terminal-tight", "8829_gtk-label-default-tight", "7512_qt-label-default-tight"}) {
        const BuiltinReading reading = ReadFixture(name);
        EXPECT_EQ(reading.rc, 0) << name;
        EXPECT_EQ(Digits(reading), std::string(name).substr(0, 4)) << name;
    }
}

TEST(BuiltinReader, ShapesThatAreNotDigitsReadAsNoDigit) {
    const BuiltinReading letters = ReadFixture("none_letters-dejavu-sans-20");
    EXPECT_EQ(letters.rc, 0);
    EXPECT_FALSE(letters.glyphs.empty());
    for (const BuiltinGlyph& glyph : letters.glyphs) {
        EXPECT_EQ(glyph.digit, -1);
    }
    EXPECT_EQ(ReadFixture("none_blank").rc, -1);
    const BuiltinReading noise = ReadFixture("none_noise");
    for (std::int32_t code : noise.Codes()) {
        EXPECT_EQ(code, -1);
    }
    EXPECT_EQ(ReadBuiltin(ShippedModel(), {}, 0, 0).rc, -1);
}

} // namespace
