// Sample-set files: a set survives saving and loading; a damaged, cut, foreign or newer file
// is refused with its reason.
#include "learned/learned_reader.h"
#include "learned/sample_set_file.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace zanto::learned;

// Checks sample-set files by round trips and by damage: a set built by hand or by teaching is
// encoded and must load again, while altered bytes must give no set and an error that says why.
// SmallSet supplies the known contents. The tests on disk go through SaveSampleSet and
// LoadSampleSet in a folder of their own under the temporary directory; the others pass the bytes
// of EncodeSampleSet straight to DecodeSampleSet. A load result is judged by its set, its error
// text and its missing flag, which tells an absent path from a refused one.
SampleSet SmallSet() {
    SampleSet set;
    for (std::uint8_t digit : {3, 7, 7}) {
        GlyphShape shape;
        for (std::size_t i = 0; i < shape.cells.size(); ++i) {
            // The sample count is part of the pattern so that the two 7s differ: cell 0 is 93 for
            // the 3 (3 * 31 + 0), 218 for the first 7 (217 + 1) and 219 for the second. Samples of
            // one digit that were swapped or merged would show.
            shape.cells[i] = static_cast<std::uint8_t>((i * 7 + digit * 31 + set.samples.size()) % 256);
        }
        shape.width = static_cast<std::uint16_t>(500 + digit);
        shape.height = 1000;
        shape.top = 12;
        set.samples.push_back({digit, shape});
    }
    set.innerGap = 20;
    set.outerGap = 140;
    return set;
}

TEST(SampleSetFile, ASavedSetLoadsBackWhole) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sample_set_file_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "zone.zls").string();
    const SampleSet set = SmallSet();
    ASSERT_EQ(SaveSampleSet(set, path), "");
    const SampleSetLoad load = LoadSampleSet(path);
    // Stops the test on a refused file, because the lines below dereference load.set.
    ASSERT_TRUE(load.set) << load.error;
    EXPECT_EQ(load.set->innerGap, 20);
    EXPECT_EQ(load.set->outerGap, 140);
    ASSERT_EQ(load.set->samples.size(), set.samples.size());
    for (std::size_t i = 0; i < set.samples.size(); ++i) {
        EXPECT_EQ(load.set->samples[i].digit, set.samples[i].digit);
        EXPECT_EQ(load.set->samples[i].shape.cells, set.samples[i].shape.cells);
        EXPECT_EQ(load.set->samples[i].shape.width, set.samples[i].shape.width);
        EXPECT_EQ(load.set->samples[i].shape.top, set.samples[i].shape.top);
    }
    EXPECT_TRUE(LoadSampleSet((dir / "absent.zls").string()).missing);
    // Saving again replaces the file.
    ASSERT_EQ(SaveSampleSet(SampleSet{}, path), "");
    ASSERT_TRUE(LoadSampleSet(path).set);
    // A set without samples is valid contents: it loads as an empty set, not as a missing or
    // refused one.
    EXPECT_TRUE(LoadSampleSet(path).set->samples.empty());
    std::filesystem::remove_all(dir);
}

TEST(SampleSetFile, AHugeFileOrADirectoryIsRefusedUnread) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sample_set_huge_test";
    std::filesystem::create_directories(dir);
    const std::string huge = (dir / "huge.zls").string();
    std::ofstream(huge, std::ios::binary).put('Z');
    // Extends the one-byte file to 300 MiB (314,572,800 bytes) without writing them here. The
    // temporary stream above closes at the end of its statement, so the 'Z' is on disk before the
    // size changes.
    std::filesystem::resize_file(huge, std::uintmax_t{300} << 20);
    for (const std::string& path : {huge, dir.string()}) {
        const SampleSetLoad load = LoadSampleSet(path);
        EXPECT_FALSE(load.set) << path;
        // Both paths exist, so neither may be reported as absent.
        EXPECT_FALSE(load.missing) << path;
        EXPECT_NE(load.error.find("cannot read the sample set " + path + ": "), std::string::npos) << load.error;
    }
    std::filesystem::remove_all(dir);
}

TEST(SampleSetFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = EncodeSampleSet(SmallSet());
    // The untouched bytes must decode, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(DecodeSampleSet(good).set);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    auto flipped = good;
    // Length, signature and version stay as they were, so the checksum has to give this one away.
    flipped[good.size() / 2] ^= 0x10;
    cases.push_back({"a flipped bit in a sample", flipped, "checksum"});
    cases.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 100), "length"});
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"a trailing byte", longer, "length"});
    auto foreign = good;
    foreign[0] = 'B';
    foreign[1] = 'M';
    cases.push_back({"another kind of file", foreign, "not a Zanto sample set"});
    cases.push_back({"empty", {}, "not a Zanto sample set"});
    auto newer = good;
    // Byte 8 holds the version. The checksum is not renewed after this change or after the foreign
    // signature, yet the reasons expected are the version and the kind of file, so both must be
    // judged before the checksum.
    newer[8] = 2;
    cases.push_back({"a later version", newer, "version 2 is not supported"});
    for (const Case& c : cases) {
        const SampleSetLoad load = DecodeSampleSet(c.bytes);
        EXPECT_FALSE(load.set) << c.what;
        EXPECT_FALSE(load.missing) << c.what;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.what << ": " << load.error;
    }
}

} // namespace

namespace {

// Stored gaps and widths beyond what teaching notes would overflow on a line's height: such a
// set is refused even with a checksum that matches.
TEST(SampleSetFile, GapsAndWidthsBeyondWhatTeachingNotesAreRefused) {
    struct Case {
        std::int32_t SampleSet::*field;
        std::int32_t value;
        bool accepted;
    };
    // The limits are tested from both sides: maxThousandths is accepted and one more is refused,
    // and a gap of -1 is accepted while INT_MIN is not.
    const Case cases[] = {
        {&SampleSet::widest, INT_MAX, false},         {&SampleSet::widest, maxThousandths + 1, false},
        {&SampleSet::innerGap, INT_MAX, false},       {&SampleSet::outerGap, INT_MAX, false},
        {&SampleSet::outerGap, INT_MIN, false},       {&SampleSet::widest, maxThousandths, true},
        {&SampleSet::innerGap, maxThousandths, true}, {&SampleSet::outerGap, -1, true},
    };
    for (const Case& c : cases) {
        SampleSet set = SmallSet();
        set.*c.field = c.value;
        const SampleSetLoad load = DecodeSampleSet(EncodeSampleSet(set));
        EXPECT_EQ(load.set.has_value(), c.accepted) << c.value;
        if (!c.accepted) {
            EXPECT_NE(load.error.find("a gap or width is out of range"), std::string::npos) << load.error;
        }
    }
}

// A glyph far wider than its line is tall is noted at the most a set holds, so that the set
// saved after teaching it loads again, and the widest set's pixel sizes on a line as tall as
// the largest picture stay beyond that picture instead of overflowing.
TEST(SampleSetFile, WhatTeachingNotesAlwaysLoadsAgain) {
    const int width = 300;
    const int height = 5;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 255);
    // The bar covers columns 10 to 289 of row 2: 280 pixels wide and one tall. That is 280,000
    // thousandths of its own height, and still 56,000 of the picture's five rows, so the width
    // noted has to be cut to maxThousandths.
    for (int x = 10; x < 290; ++x) {
        for (int channel = 0; channel < 3; ++channel) {
            rgb[static_cast<std::size_t>((2 * width + x) * 3 + channel)] = 0; // one pixel tall
        }
    }
    SampleSet set;
    const TeachResult taught = TeachLearned(set, rgb, width, height, "1");
    ASSERT_TRUE(taught.stored) << taught.message;
    EXPECT_EQ(set.widest, maxThousandths);
    const SampleSetLoad load = DecodeSampleSet(EncodeSampleSet(set));
    ASSERT_TRUE(load.set) << load.error;

    SampleSet widest = SmallSet();
    widest.innerGap = widest.outerGap = widest.widest = maxThousandths;
    for (Sample& sample : widest.samples) {
        sample.shape.width = 65535;
    }
    // 65535 thousandths of 2^24 pixels is about 1.1 billion, which fits an int, but the product
    // before dividing by 1000 is about 1.1 trillion, which does not fit 32 bits. A wrapped product
    // could come out negative or below the picture's size and fail the comparison.
    const int tallest = 1 << 24;
    for (const int pixels : {JoinGap(widest, tallest), SplitWidth(widest, tallest), GlyphWidth(widest, tallest),
                             NarrowestWidth(widest, tallest)}) {
        EXPECT_GT(pixels, tallest);
    }
}

} // namespace
