// Image preparation, the font binarisation and the stroke width: channel choice, contrast
// stretch, polarity, the grey levels of the band and the counted ink runs.
#include "engine/no_recog.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace zanto::engine {
namespace {

using testing::Canvas;
using testing::Colour;

std::unique_ptr<CNoRecog> Prepared(const Canvas& canvas) {
    auto engine = std::make_unique<CNoRecog>();
    engine->SetImageSize(canvas.width, canvas.height);
    engine->AllocPixels(canvas.width, canvas.height);
    engine->RecognizeRaw(canvas.bytes.data(), canvas.bytes.size(), 3);
    return engine;
}

Canvas Strip(Colour ground, Colour ink) {
    Canvas canvas(100, 80, ground);
    canvas.Digit(2, 10, 15, 26, 50, 6, ink);
    canvas.Digit(5, 60, 15, 26, 50, 6, ink);
    return canvas;
}

TEST(Preparation, WeakContrastIsStretchedOnTheChosenChannelOnly) {
    // Ink 60 on ground 210 in bytes 1 and 2; the 3% points are 60 and 210, so the factor
    // is 2550000/150 = 17000, the ground becomes 150*17000/10000 = 255 and a level of 120
    // becomes 60*17000/10000 = 102.
    Canvas canvas = Strip(Colour{30, 210, 210}, Colour{30, 60, 60});
    canvas.Set(99, 0, Colour{30, 120, 120});
    const auto engine = Prepared(canvas);
    ASSERT_GE(engine->stageReached, RunStage::Prepared);
    EXPECT_EQ(engine->channel, 0);
    const NoPixel& ground = engine->Pixel(0, 40);
    const NoPixel& ink = engine->Pixel(12, 16);
    EXPECT_EQ(ground.workR, 255);
    EXPECT_EQ(ink.workR, 0);
    EXPECT_EQ(engine->Pixel(99, 0).workR, 102);
    EXPECT_EQ(ground.workG, 210);
    EXPECT_EQ(ground.workB, 30);
    EXPECT_EQ(ink.validDot, 1);
    EXPECT_EQ(ground.validDot, 0);
}

TEST(Preparation, FullRangeBandIsCopiedUnchanged) {
    const auto engine = Prepared(Strip(Colour{200, 250, 240}, Colour{10, 20, 5}));
    ASSERT_GE(engine->stageReached, RunStage::Prepared);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{12, 16}, std::pair{50, 40}}) {
        const NoPixel& p = engine->Pixel(x, y);
        EXPECT_EQ(p.workB, p.origB);
        EXPECT_EQ(p.workG, p.origG);
        EXPECT_EQ(p.workR, p.origR);
    }
}

TEST(Preparation, GreenChannelIsChosenWhenItCarriesTheDigits) {
    const auto engine = Prepared(Strip(Colour{128, 230, 128}, Colour{128, 20, 128}));
    ASSERT_GE(engine->stageReached, RunStage::Prepared);
    EXPECT_EQ(engine->channel, 1);
    EXPECT_EQ(engine->Pixel(12, 16).validDot, 1);
}

TEST(Preparation, BrightInkOnDarkGroundInvertsTheGreyLevels) {
    const auto engine = Prepared(Strip(Colour{40, 40, 40}, Colour{230, 230, 230}));
    ASSERT_EQ(engine->stageReached, RunStage::Classified);
    EXPECT_EQ(engine->polarity, 1);
    const NoPixel& ink = engine->Pixel(12, 16);
    const NoPixel& ground = engine->Pixel(40, 40);
    EXPECT_EQ(ink.grey, 255 - ink.workR);
    EXPECT_EQ(ground.grey, 255 - ground.workR);
    EXPECT_EQ(ink.fontDot, 1);
    EXPECT_EQ(ground.fontDot, 0);
    EXPECT_EQ(engine->digits[0], 2);
    EXPECT_EQ(engine->digits[1], 5);
}

TEST(StrokeWidth, CountsOnlyRunsClosedOnBothSidesAndUpToTheBound) {
    // Bars over the whole band of 30 rows (L = 29/3 = 9): their vertical runs touch the
    // band's first and last rows and are never counted; each row counts the bars that do
    // not touch the picture's sides. The width is the most frequent length in 1..L-2,
    // the shorter one on a tie.
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> bars;   // first column, width
        std::vector<std::pair<int32_t, int32_t>> counts; // length, expected count
        int32_t strokeWidth;
    } cases[] = {
        {"bars at the sides are not counted", {{0, 4}, {6, 3}, {11, 5}, {17, 3}}, {{3, 30}, {4, 0}, {5, 30}}, 3},
        {"a run of L - 1 is counted but is no width", {{5, 8}}, {{8, 30}}, 0},
        {"a run longer than L is not counted", {{5, 10}}, {{9, 0}, {10, 0}}, 0},
    };
    for (const auto& c : cases) {
        auto engine = std::make_unique<CNoRecog>();
        engine->SetImageSize(20, 30);
        engine->AllocPixels(20, 30);
        engine->bandTop = 0;
        engine->bandBottom = 29;
        for (const auto& [first, width] : c.bars) {
            for (int32_t y = 0; y < 30; ++y) {
                for (int32_t x = first; x < first + width; ++x) {
                    engine->Pixel(x, y).fontDot = 1;
                }
            }
        }
        engine->MeasureStroke();
        EXPECT_EQ(engine->runHistogramBound, 9) << c.name;
        for (const auto& [length, count] : c.counts) {
            EXPECT_EQ(engine->runHistogram[length], count) << c.name << ", length " << length;
        }
        EXPECT_EQ(engine->strokeWidth, c.strokeWidth) << c.name;
    }
}

} // namespace
} // namespace zanto::engine
