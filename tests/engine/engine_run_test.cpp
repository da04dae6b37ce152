// The engine's operations end to end: input checks, the run's stages and failures, the
// results a caller reads and the picture written into a BMP image.
#include "engine/engine.h"
#include "engine/no_recog.h"
#include "test_pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace zanto::engine {
namespace {

using testing::BmpFile;
using testing::Canvas;
using testing::Colour;
using testing::LoadBmp;

// Size and records are set by two separate calls, and a run is refused when they do not fit each
// other, so both are made here with the same numbers. Each caller owns its engine, which keeps the
// tests independent of one another.
std::unique_ptr<CNoRecog> MakeEngine(int32_t width, int32_t height) {
    auto engine = std::make_unique<CNoRecog>();
    engine->SetImageSize(width, height);
    engine->AllocPixels(width, height);
    return engine;
}

int32_t RecognizeCanvas(CNoRecog& engine, const Canvas& canvas, int32_t digitCount = 3) {
    return engine.RecognizeRaw(canvas.bytes.data(), canvas.bytes.size(), digitCount);
}

// Seven-segment digits 26x50 with strokes of 6 pixels, 38 pixels apart, in a white picture
// with calm margins above and below.
Canvas SevenSegmentStrip(const std::vector<int32_t>& digits) {
    // Three digits give a picture of 134 by 80. Digit i starts at column 10 + 38 * i, which leaves
    // 12 blank columns between neighbours, and its ink covers rows 15 to 64.
    Canvas canvas(20 + static_cast<int32_t>(digits.size()) * 38, 80);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        canvas.Digit(digits[i], 10 + static_cast<int32_t>(i) * 38, 15, 26, 50, 6);
    }
    return canvas;
}

// Only the first boxCount entries belong to the boxes of the run, so the rest of the array is left
// out of the comparison.
std::vector<int32_t> Codes(const CNoData& engine) {
    return {engine.digits.begin(), engine.digits.begin() + engine.boxCount};
}

TEST(EngineGeometry, StrideIsTheBmpRowPaddedToFourBytes) {
    // Three bytes a pixel, rounded up to a multiple of four: width 2 needs 6 and takes 8, width 5
    // needs 15 and takes 16, while 1024 comes out even at 3072.
    const struct {
        int32_t width;
        int32_t stride;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {1024, 3072}};
    CNoRecog& engine = Engine();
    for (const auto& c : cases) {
        engine.SetImageSize(c.width, 7);
        EXPECT_EQ(engine.stride, c.stride) << "width " << c.width;
    }
}

TEST(EngineGeometry, AllocPixelsGivesZeroedRecordsForANewCountAndKeepsTheArrayOtherwise) {
    auto engine = MakeEngine(4, 3);
    engine->pixels[5].origR = 77;
    const NoPixel* const kept = engine->pixels.get();
    // 3 by 4 needs 12 records just as 4 by 3 does, so the same array must stay in place.
    engine->AllocPixels(3, 4);
    EXPECT_EQ(engine->pixels.get(), kept);
    engine->AllocPixels(5, 3);
    EXPECT_EQ(engine->pixelCount, 15);
    // This record held 77 before the count went from 12 to 15; reading 0 shows that old contents
    // are not carried over.
    EXPECT_EQ(engine->pixels[5].origR, 0);
    // A side of zero leaves no records, and the array is then given up.
    engine->AllocPixels(0, 3);
    EXPECT_EQ(engine->pixels, nullptr);
    EXPECT_EQ(engine->pixelCount, 0);
}

// Every stage's values and every pixel field a stage writes, in one list.
std::vector<int32_t> RunTrace(const CNoRecog& engine) {
    const StageResults s = ReadStageResults(engine);
    std::vector<int32_t> trace = {static_cast<int32_t>(s.stageReached),
                                  s.channel,
                                  s.polarity,
                                  s.inkThreshold,
                                  s.fontThreshold,
                                  s.bandTop,
                                  s.bandBottom,
                                  s.strokeWidth};
    // Each box adds six values, so a differing number of boxes also changes the length of the
    // trace and makes the comparison fail.
    for (const BoxResult& box : s.boxes) {
        trace.insert(trace.end(), {box.x0, box.x1, box.top, box.bottom, box.firstDigit, box.code});
    }
    for (int32_t y = 0; y < engine.height; ++y) {
        for (int32_t x = 0; x < engine.width; ++x) {
            const NoPixel& p = engine.Pixel(x, y);
            trace.insert(trace.end(), {p.workB, p.workG, p.workR, p.validDot, p.fontDot});
            // Grey is compared in the rows of the band only, so whatever a record holds elsewhere
            // cannot make two equal readings look different.
            if (y >= engine.bandTop && y <= engine.bandBottom) {
                trace.push_back(p.grey);
            }
        }
    }
    return trace;
}

TEST(EngineRun, AReadingOnTheRecordsOfAnotherMatchesAReadingOnFreshOnes) {
    // The same record count with other digits, the other polarity and the band elsewhere.
    const Canvas first = SevenSegmentStrip({8, 8, 8});
    // Three digits again, so this picture has the same 134 * 80 = 10720 records as the first. That
    // is what makes the engine keep its array, with the first reading's values still in it.
    Canvas second = SevenSegmentStrip({1, 7, 4});
    for (uint8_t& byte : second.bytes) {
        byte = static_cast<uint8_t>(255 - byte);
    }
    // Inverting turned the white ground into 0, so the six rows that the shifted copy leaves
    // untouched match it. The offset is 3 * 134 * 6 = 2412 bytes, and what is cut off at the end
    // is blank margin.
    Canvas shifted(second.width, second.height, Colour{0, 0, 0});
    std::copy(second.bytes.begin(), second.bytes.end() - 3 * second.width * 6,
              shifted.bytes.begin() + 3 * second.width * 6);

    // This engine has read nothing before, and its trace is the reference for the reused one.
    auto fresh = MakeEngine(shifted.width, shifted.height);
    ASSERT_EQ(RecognizeCanvas(*fresh, shifted), 0);
    auto reused = MakeEngine(first.width, first.height);
    ASSERT_EQ(RecognizeCanvas(*reused, first), 0);
    // The count is unchanged, so this call clears nothing; the second run itself must overwrite or
    // ignore what the first one left.
    reused->AllocPixels(shifted.width, shifted.height);
    ASSERT_EQ(RecognizeCanvas(*reused, shifted), 0);
    EXPECT_EQ(RunTrace(*reused), RunTrace(*fresh));
}

TEST(EngineRun, ReadsSevenSegmentDigitsInTheFirstPass) {
    // With 7 absent from the list, position and digit part ways from index 7 on: candidate 7 has
    // to read as 8.
    const std::vector<int32_t> shown = {0, 1, 2, 3, 4, 5, 6, 8, 9};
    const Canvas canvas = SevenSegmentStrip(shown);
    auto engine = MakeEngine(canvas.width, canvas.height);
    ASSERT_EQ(RecognizeCanvas(*engine, canvas), 0);
    EXPECT_EQ(engine->stageReached, RunStage::Classified);
    EXPECT_EQ(engine->polarity, 0);
    // Both ends of the band are inclusive: 50 rows from row 15 end at row 64.
    EXPECT_EQ(engine->bandTop, 15);
    EXPECT_EQ(engine->bandBottom, 64);
    EXPECT_EQ(engine->strokeWidth, 6);
    ASSERT_EQ(engine->charCount, static_cast<int32_t>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(engine->chars[i].digit, shown[i]) << "candidate " << i;
        EXPECT_EQ(engine->boxes[i].top, 15);
        EXPECT_EQ(engine->boxes[i].bottom, 64);
    }
    // The candidates were checked one by one above; this checks the final codes, which are stored
    // separately, along with their number.
    EXPECT_EQ(Codes(*engine), shown);
}

TEST(EngineRun, ReadsRenderedDigitsDarkOnBrightAndBrightOnDark) {
    // Polarity 0 stands for dark digits on a bright ground and 1 for bright digits on a dark one.
    const struct {
        const char* file;
        int32_t polarity;
        std::vector<int32_t> codes;
    } cases[] = {
        {"digits_dark.bmp", 0, {0, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"digits_bright.bmp", 1, {4, 0, 9, 6}},
    };
    for (const auto& c : cases) {
        const BmpFile file = LoadBmp(c.file);
        ASSERT_GT(file.width, 0) << c.file;
        auto engine = MakeEngine(file.width, file.height);
        // The engine is handed a bare pointer, so the loaded file has to outlive the run. No
        // output image is set, as mode 3 does not draw.
        engine->bmpIn = file.image.data();
        engine->bmpInSize = file.image.size();
        EXPECT_EQ(engine->RecognizeBmp(3, 3, 0), 0) << c.file;
        EXPECT_EQ(engine->polarity, c.polarity) << c.file;
        EXPECT_EQ(Codes(*engine), c.codes) << c.file;
    }
}

TEST(EngineRun, RawPixelBytesAreTakenInBmpOrder) {
    // Digits only in byte 2 (origR) are found; the same digits only in byte 0 (origB) are not.
    Canvas red = SevenSegmentStrip({8, 8});
    Canvas blue = red;
    // Both pictures start with the digits in all three bytes. Setting two bytes of every pixel to
    // a flat 128 leaves them visible in byte 2 alone for one picture and in byte 0 alone for the
    // other.
    for (std::size_t i = 0; i < red.bytes.size(); i += 3) {
        red.bytes[i] = 128;
        red.bytes[i + 1] = 128;
        blue.bytes[i + 1] = 128;
        blue.bytes[i + 2] = 128;
    }
    auto engine = MakeEngine(red.width, red.height);
    EXPECT_EQ(RecognizeCanvas(*engine, red), 0);
    EXPECT_EQ(engine->channel, 0);
    // The same engine has just read the other picture successfully, so this also shows that an
    // earlier result does not leak into a failed run.
    EXPECT_EQ(RecognizeCanvas(*engine, blue), -1);
    EXPECT_EQ(engine->stageReached, RunStage::Loaded);
}

TEST(EngineRun, DigitCountOutsideTwoToFourIsStoredAsThree) {
    const Canvas canvas = SevenSegmentStrip({2, 5});
    // A count out of range is replaced, not refused. The count also need not match the picture:
    // its two digits are read with 3 or 4 requested as well.
    const struct {
        int32_t requested;
        int32_t stored;
    } cases[] = {{2, 2}, {4, 4}, {7, 3}, {1, 3}, {-5, 3}};
    auto engine = MakeEngine(canvas.width, canvas.height);
    for (const auto& c : cases) {
        ASSERT_EQ(RecognizeCanvas(*engine, canvas, c.requested), 0);
        EXPECT_EQ(engine->digitCount, c.stored) << "requested " << c.requested;
    }
}

TEST(EngineRun, FailuresReportTheLastStageReached) {
    Canvas flat(120, 60, Colour{90, 100, 110});
    // Bytes 1 and 2 are levelled to 200 below, which leaves the digits in byte 0 only.
    Canvas blueOnly = SevenSegmentStrip({3, 8});
    for (std::size_t i = 0; i < blueOnly.bytes.size(); i += 3) {
        blueOnly.bytes[i + 1] = 200;
        blueOnly.bytes[i + 2] = 200;
    }
    // The digits are 50 rows high in a picture of 50 rows, so no blank row is left to mark where
    // the band begins or ends.
    Canvas noMargin(100, 50);
    noMargin.Digit(8, 10, 0, 26, 50, 6);
    noMargin.Digit(8, 50, 0, 26, 50, 6);
    Canvas tooClose = SevenSegmentStrip({8, 0});
    for (uint8_t& byte : tooClose.bytes) {
        byte = byte == 0 ? 0 : 60; // ink level 0 and ground 60 share the low coarse bins
    }
    const Canvas single = SevenSegmentStrip({8});
    // The ink covers rows 11 to 18, with calm margins around it. The band can therefore be found,
    // and the run gets one stage further than the cases before it.
    Canvas lowBand(100, 30);
    lowBand.Digit(8, 10, 11, 20, 8, 2);
    lowBand.Digit(8, 50, 11, 20, 8, 2);

    // The cases follow the order of the run, from the earliest stop to the latest. The table holds
    // references, so the pictures must stay alive beside it.
    const struct {
        const char* name;
        const Canvas& canvas;
        RunStage stage;
    } cases[] = {
        {"flat picture", flat, RunStage::Loaded},
        {"contrast only in byte 0", blueOnly, RunStage::Loaded},
        {"digits touching top and bottom", noMargin, RunStage::Loaded},
        {"ink and ground too close", tooClose, RunStage::Loaded},
        {"band of 8 rows has no stroke width", lowBand, RunStage::Prepared},
        {"one character", single, RunStage::StrokeMeasured},
    };
    for (const auto& c : cases) {
        auto engine = MakeEngine(c.canvas.width, c.canvas.height);
        EXPECT_EQ(RecognizeCanvas(*engine, c.canvas), -1) << c.name;
        // The return value is -1 for every failure; the stage alone tells where the run stopped.
        EXPECT_EQ(engine->stageReached, c.stage) << c.name;
        EXPECT_EQ(engine->boxCount, 0) << c.name;
    }
}

TEST(EngineRun, RefusesInputThatDoesNotMatchTheGeometry) {
    const Canvas canvas = SevenSegmentStrip({2, 5});
    auto engine = MakeEngine(canvas.width, canvas.height);
    // A raw buffer one byte short is never read.
    EXPECT_EQ(engine->RecognizeRaw(canvas.bytes.data(), canvas.bytes.size() - 1, 3), -1);
    // Rejected marks input that was turned down before the run began, as opposed to a run that
    // started and then failed at Loaded or later.
    EXPECT_EQ(engine->stageReached, RunStage::Rejected);
    EXPECT_EQ(engine->RecognizeRaw(nullptr, 0, 3), -1);

    // A BMP image shorter than its rows, or none to draw into.
    std::vector<uint8_t> bmp = canvas.Bmp();
    std::vector<uint8_t> out(bmp.size());
    // One condition is broken at a time: first the input is a byte short with a good output image,
    // then the input is whole and the output is missing. Mode 0 draws, so it needs both.
    engine->bmpIn = bmp.data();
    engine->bmpInSize = bmp.size() - 1;
    engine->bmpOut = out.data();
    engine->bmpOutSize = out.size();
    EXPECT_EQ(engine->RecognizeBmp(3, 0, 0), -1);
    engine->bmpInSize = bmp.size();
    engine->bmpOut = nullptr;
    EXPECT_EQ(engine->RecognizeBmp(3, 0, 0), -1);
    EXPECT_EQ(engine->stageReached, RunStage::Rejected);

    // Size changed without a new pixel array.
    engine->SetImageSize(canvas.width + 1, canvas.height);
    // For 97 by 80 the engine needs 7760 records, but 7680 were allocated for 96 by 80. The raw
    // buffer is too short for the new width as well.
    EXPECT_EQ(RecognizeCanvas(*engine, canvas), -1);
    EXPECT_EQ(engine->stageReached, RunStage::Rejected);
}

TEST(EngineLimits, WidthBeyondTheColumnRecordsFailsAtSegmentation) {
    Canvas canvas(1100, 80);
    // Eighteen digits, at columns 10 to 1030, fill the whole width. The stages before segmentation
    // thus have ordinary ink to work on, and the width alone is what stops the run.
    for (int32_t x = 10; x + 26 < canvas.width; x += 60) {
        canvas.Digit(2, x, 15, 26, 50, 6);
    }
    auto engine = MakeEngine(canvas.width, canvas.height);
    EXPECT_EQ(RecognizeCanvas(*engine, canvas), -1);
    EXPECT_EQ(engine->stageReached, RunStage::StrokeMeasured);
}

TEST(EngineLimits, BandTallerThanTheRunHistogramIsMeasured) {
    Canvas canvas(600, 420);
    // The digits are 340 rows high with strokes of 40, so the band is higher than 300 while the
    // stroke width still has a clear answer.
    canvas.Digit(8, 40, 40, 200, 340, 40);
    canvas.Digit(2, 330, 40, 200, 340, 40);
    auto engine = MakeEngine(canvas.width, canvas.height);
    EXPECT_EQ(RecognizeCanvas(*engine, canvas), 0);
    EXPECT_GT(engine->BandHeight(), 300);
    // The bound stays at the last index of the histogram instead of following the height of the
    // band, which would lead past the end of the array.
    EXPECT_EQ(engine->runHistogramBound, kRunHistogramSize - 1);
    EXPECT_EQ(engine->strokeWidth, 40);
    EXPECT_EQ(Codes(*engine), (std::vector<int32_t>{8, 2}));
}

TEST(EngineLimits, ArbitraryPicturesEndInZeroOrMinusOne) {
    // Sizes from a single pixel upwards, with random blocks of ink: every run stays inside
    // its arrays (the sanitizer build checks) and reports success only with boxes.
    std::mt19937 random(20240611);
    const struct {
        int32_t width;
        int32_t height;
    } sizes[] = {{1, 1}, {1, 40}, {40, 1}, {3, 3}, {4, 9}, {9, 4}, {17, 300}, {200, 12}, {64, 64}, {333, 71}};
    for (const auto& size : sizes) {
        for (int32_t round = 0; round < 6; ++round) {
            Canvas canvas(size.width, size.height);
            // Between 0 and 11 blocks; with none the picture stays blank, which is a case of its
            // own.
            const int32_t blocks = static_cast<int32_t>(random() % 12);
            for (int32_t b = 0; b < blocks; ++b) {
                // The middle colour value runs opposite to the other two, for example 55 against
                // 200, so a block can be dark in one channel and bright in another.
                const auto level = static_cast<uint8_t>(random() % 256);
                // A block starts inside the picture but may reach past its edge, up to 30 by 60
                // even on the picture of a single pixel, which leaves the cutting to Fill.
                canvas.Fill(static_cast<int32_t>(random() % size.width), static_cast<int32_t>(random() % size.height),
                            1 + static_cast<int32_t>(random() % 30), 1 + static_cast<int32_t>(random() % 60),
                            Colour{level, static_cast<uint8_t>(255 - level), level});
            }
            auto engine = MakeEngine(canvas.width, canvas.height);
            const int32_t result = RecognizeCanvas(*engine, canvas);
            ASSERT_TRUE(result == 0 || result == -1);
            if (result == 0) {
                EXPECT_EQ(engine->stageReached, RunStage::Classified);
                // One character alone counts as a failure, so a success must come with two boxes
                // or more.
                EXPECT_GE(engine->boxCount, 2);
            }
        }
    }
}

// A BMP run of the strip with a recognisable output image prepared by the caller.
struct BmpRun {
    // Members are initialised in the order of their declaration, and each one below depends on an
    // earlier one: the input on the canvas, the output on the size of the input, the engine on the
    // canvas. Changing the order would read members that do not exist yet.
    Canvas canvas = SevenSegmentStrip({8, 3});
    std::vector<uint8_t> in = canvas.Bmp();
    // The filler 0x5A differs from the 0 and 255 that the tests look for in painted pixels, so an
    // untouched byte can be told from a painted one.
    std::vector<uint8_t> out = std::vector<uint8_t>(in.size(), 0x5A);
    std::unique_ptr<CNoRecog> engine = MakeEngine(canvas.width, canvas.height);

    int32_t Run(int32_t mode, int32_t drawBoxes) {
        // The engine gets pointers into this struct's own vectors, so these must not be resized
        // while a run uses them.
        engine->bmpIn = in.data();
        engine->bmpInSize = in.size();
        engine->bmpOut = out.data();
        engine->bmpOutSize = out.size();
        return engine->RecognizeBmp(3, mode, drawBoxes);
    }
    // Points at the three bytes of one pixel in the output, in the order blue, green, red.
    const uint8_t* At(int32_t x, int32_t y) const { return &out[engine->BmpOffset(x, y)]; }
};

TEST(EngineBmpOutput, ModesThreeAndFourLeaveTheOutputImageAlone) {
    for (const int32_t mode : {3, 4}) {
        // A new run for each mode, so that neither can hide a change made by the other.
        BmpRun run;
        const std::vector<uint8_t> before = run.out;
        EXPECT_EQ(run.Run(mode, 0), 0);
        EXPECT_EQ(run.out, before) << "mode " << mode;
    }
}

TEST(EngineBmpOutput, ModesPaintWorkingColoursOrInkAndLeavePaddingAlone) {
    BmpRun colours;
    ASSERT_EQ(colours.Run(0, 0), 0);
    // The first digit starts at (10,15) with strokes of 6, so (12,17) lies inside its top bar,
    // while (0,0) is in the margin.
    EXPECT_EQ(colours.At(12, 17)[0], 0); // ink of the first digit's top bar
    EXPECT_EQ(colours.At(0, 0)[1], 255); // ground
    BmpRun dots;
    ASSERT_EQ(dots.Run(1, 0), 0);
    const uint8_t* ink = dots.At(12, 17);
    const uint8_t* ground = dots.At(0, 0);
    // Red in BMP byte order: mode 1 paints ink red on white ground.
    EXPECT_EQ((std::vector<uint8_t>{ink[0], ink[1], ink[2]}), (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>{ground[0], ground[1], ground[2]}), (std::vector<uint8_t>{255, 255, 255}));
    // Width 96: 288 bytes a row, no padding; the header stays as prepared.
    EXPECT_EQ(dots.out[0], 0x5A);
    EXPECT_EQ(dots.out[kBmpHeaderSize - 1], 0x5A);
}

TEST(EngineBmpOutput, BoxFramesAreDrawnInBlueOverThePicture) {
    BmpRun run;
    ASSERT_EQ(run.Run(2, 1), 0);
    ASSERT_EQ(run.engine->boxCount, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const NoBox& box = run.engine->boxes[i];
        // Two opposite corners and the middles of the top and left edges are sampled; together
        // they touch all four sides of the frame.
        for (const auto& [x, y] :
             {std::pair{box.x0, box.top}, std::pair{box.x1, box.bottom}, std::pair{(box.x0 + box.x1) / 2, box.top},
              std::pair{box.x0, (box.top + box.bottom) / 2}}) {
            const uint8_t* p = run.At(x, y);
            EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2]}), (std::vector<uint8_t>{255, 0, 0}))
                << "box " << i << " at " << x << "," << y;
        }
    }
}

TEST(EngineBmpOutput, DrawBoxFrameIsCutAtTheBorder) {
    // 5x4 picture, width 5 gives a stride of 16 with one padding byte per row.
    auto engine = MakeEngine(5, 4);
    std::vector<uint8_t> out(engine->BmpImageSize(), 0);
    engine->bmpOut = out.data();
    engine->bmpOutSize = out.size();
    // The image starts as zeros, and a frame sets the blue byte to 255, so this one byte shows
    // whether a pixel was framed.
    const auto framed = [&](int32_t x, int32_t y) { return out[engine->BmpOffset(x, y)] == 255; };

    // The arguments are left, right, top, bottom. Columns -3 to 9 and rows -2 to 9 lie outside on
    // every side, and the frame has to appear on the picture's own border, columns 0 and 4 and
    // rows 0 and 3.
    engine->DrawBoxFrame(-3, 9, -2, 9);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const bool edge = x == 0 || x == 4 || y == 0 || y == 3;
            EXPECT_EQ(framed(x, y), edge) << x << "," << y;
        }
    }
    for (int32_t y = 0; y < 4; ++y) {
        // A row has 15 bytes of pixels in a stride of 16, so byte 15 is the padding, which drawing
        // must not touch.
        EXPECT_EQ(out[kBmpHeaderSize + y * 16 + 15], 0) << "padding of row " << y;
    }

    std::fill(out.begin(), out.end(), 0);
    // A box of a single row, and one that lies wholly above the picture, are both expected to draw
    // nothing.
    engine->DrawBoxFrame(1, 3, 0, 0);
    engine->DrawBoxFrame(1, 3, -4, -1);
    EXPECT_EQ(std::count(out.begin(), out.end(), 255), 0);
}

TEST(EnginePublicHeader, StageResultsAndDigitsOfTheSharedEngine) {
    const Canvas canvas = SevenSegmentStrip({5, 0, 9});
    // The functions of the public header all work on one shared engine, whose size another test
    // may have changed, so size and records are set anew before reading.
    SetImageSize(canvas.width, canvas.height);
    AllocPixels(canvas.width, canvas.height);
    ASSERT_EQ(RecognizeRaw(canvas.bytes, 4), 0);
    EXPECT_EQ(BoxCount(), 3);
    EXPECT_EQ(Digits(), (std::vector<int32_t>{5, 0, 9}));
    const StageResults results = ReadStageResults();
    EXPECT_EQ(results.stageReached, RunStage::Classified);
    // The requested count is kept as it was given, although the picture shows only three digits.
    EXPECT_EQ(results.digitCount, 4);
    EXPECT_EQ(results.strokeWidth, 6);
    ASSERT_EQ(results.segments.size(), 3U);
    ASSERT_EQ(results.candidates.size(), 3U);
    ASSERT_EQ(results.boxes.size(), 3U);
    EXPECT_EQ(results.boxes[1].code, 0);
    EXPECT_EQ(results.candidates[2].digit, 9);

    std::vector<uint8_t> bmp = canvas.Bmp();
    std::vector<uint8_t> out(bmp.size(), 0);
    EXPECT_EQ(RecognizeBmp(bmp, out, 3, 1, 1), 0);
    // The shared engine outlives the two vectors of this test, so it must not keep pointers to
    // them after the call.
    EXPECT_EQ(Engine().bmpIn, nullptr);
    EXPECT_EQ(Engine().bmpOut, nullptr);
    // The output began as zeros, so any byte of 255 was written by this run.
    EXPECT_NE(std::count(out.begin(), out.end(), 255), 0);
}

} // namespace
} // namespace zanto::engine
