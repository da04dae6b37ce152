// Image preparation and the font binarisation: channel choice, contrast stretch, polarity
// and the grey levels of the band.
#include "engine/no_recog.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <memory>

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

} // namespace
} // namespace zanto::engine
