// ClassifyBoxes over glyphs drawn into the font ink of a real engine workspace.
#include "engine/box_grid.h"
#include "second_pass_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace zanto::engine {
namespace {

using testing::Picture;

const Picture kOval = {"..######..", ".########.", "###....###", "##......##", "##......##", "##......##",
                       "##......##", "##......##", "##......##", "##......##", "##......##", "##......##",
                       "##......##", "###....###", ".########.", "..######.."};

const Picture kEight = {"##########", "##########", "##......##", "##......##", "##......##", "##......##",
                        "##......##", "##########", "##########", "##########", "##......##", "##......##",
                        "##......##", "##......##", "########.#", "##########"};

// A stem with a small flag at its top, a quarter as wide as high.
const Picture kOne = {"..##", ".###", "####", "####", "..##", "..##", "..##", "..##",
                      "..##", "..##", "..##", "..##", "..##", "..##", "..##", "..##"};

const Picture kSeven = {"..########", "##########", "##########", "......###.", "......###.", "......###.",
                        "......###.", "......###.", "......###.", "......###.", "......###.", "......###.",
                        "......###.", "......###.", "......###.", "......###."};

// A 5 as the engine's font ink shows it at 16 pixels in a proportional sans face, after
// enlargement: a top bar, a short stem on the left and a bowl that closes low on the left.
const Picture kFive = {"..############...", ".##############..", ".##############..", ".#############...",
                       ".####............", ".####............", ".####............", ".####............",
                       ".##########......", ".###########.....", ".#############...", ".##############..",
                       ".####....######..", "..........######.", "...........######", "............#####",
                       "............#####", "............#####", "............#####", "...........######",
                       "..........######.", "........#######..", "###############..", "##############...",
                       ".###########.....", "..#########......"};

// A workspace whose band is rows 2..bandRows+1 of a picture two rows taller at each end;
// glyphs go into fontDot.
class Scene {
public:
    explicit Scene(int32_t bandRows = 16, int32_t strokeWidth = 2) : grid_(std::make_unique<CNoBoxGrid>()) {
        grid_->SetImageSize(kWidth, bandRows + 4);
        grid_->AllocPixels(kWidth, bandRows + 4);
        grid_->bandTop = 2;
        grid_->bandBottom = bandRows + 1;
        grid_->strokeWidth = strokeWidth;
    }

    // Draws the glyph with one blank column on either side inside its box.
    int32_t Place(const Picture& glyph, int32_t firstDigit = -1) {
        const int32_t x0 = next_;
        const int32_t w = static_cast<int32_t>(glyph.front().size());
        for (int32_t r = 0; r < static_cast<int32_t>(glyph.size()); ++r) {
            for (int32_t c = 0; c < w; ++c) {
                grid_->Pixel(x0 + 1 + c, grid_->bandTop + r).fontDot = glyph[r][c] == '#' ? 1 : 0;
            }
        }
        return AddBox(x0, x0 + w + 1, firstDigit);
    }

    int32_t AddBox(int32_t x0, int32_t x1, int32_t firstDigit = -1) {
        NoBox& box = grid_->boxes[grid_->boxCount];
        box = NoBox{};
        box.x0 = x0;
        box.x1 = x1;
        box.boxWidth = x1 - x0 + 1;
        box.firstDigit = firstDigit;
        next_ = x1 + 2;
        return grid_->boxCount++;
    }

    CNoBoxGrid& grid() { return *grid_; }
    int32_t Code(int32_t box) const { return grid_->digits[box]; }

    static constexpr int32_t kWidth = 120;

private:
    std::unique_ptr<CNoBoxGrid> grid_;
    int32_t next_ = 1;
};

TEST(ClassifyBoxes, GlyphsGetTheirDigits) {
    Scene scene;
    const int32_t zero = scene.Place(kOval);
    const int32_t eight = scene.Place(kEight);
    const int32_t one = scene.Place(kOne);
    const int32_t seven = scene.Place(kSeven);
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 4);
    EXPECT_EQ(scene.Code(zero), 0);
    EXPECT_EQ(scene.Code(eight), 8);
    EXPECT_EQ(scene.Code(one), 1);
    EXPECT_EQ(scene.Code(seven), 7);
    // A decided box keeps its digit as its first-pass digit and its refitted geometry.
    const NoBox& box = scene.grid().boxes[zero];
    EXPECT_EQ(box.firstDigit, 0);
    EXPECT_EQ(box.x0, 2);
    EXPECT_EQ(box.boxWidth, 10);
    EXPECT_EQ(box.boxHeight, 16);
    EXPECT_EQ(box.aspect, 62);
}

TEST(ClassifyBoxes, FiveWhoseBowlEndsInTheLastRowsIsFive) {
    // The bowl meets its bottom in the last rows, so the stroke is followed up from there
    // and found leaving on the right.
    Scene scene(static_cast<int32_t>(kFive.size()), 4);
    const int32_t five = scene.Place(kFive);
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 1);
    EXPECT_EQ(scene.Code(five), 5);
    EXPECT_EQ(scene.grid().boxes[five].features.topShape, 1);
    EXPECT_EQ(scene.grid().boxes[five].features.botShape, 2);
}

TEST(ClassifyBoxes, FirstPassDigitIsNeverReexamined) {
    Scene scene;
    const int32_t kept = scene.Place(kOval, 5);
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 1);
    EXPECT_EQ(scene.Code(kept), 5);
    // The box is left as segmentation made it.
    EXPECT_EQ(scene.grid().boxes[kept].top, 0);
    EXPECT_EQ(scene.grid().boxes[kept].features.analysed, 0);
}

TEST(ClassifyBoxes, TooSmallBoxesAreMarkedAndNotCounted) {
    Scene scene;
    const int32_t narrow = scene.AddBox(1, 3);
    const int32_t blank = scene.AddBox(10, 20);
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 1);
    EXPECT_EQ(scene.Code(narrow), kCodeTooSmall);
    EXPECT_EQ(scene.Code(blank), kCodeNotRecognised);

    Scene flat;
    flat.grid().bandBottom = 5; // a band of 4 rows
    const int32_t box = flat.Place(kOval);
    EXPECT_EQ(flat.grid().ClassifyBoxes(), 0);
    EXPECT_EQ(flat.Code(box), kCodeTooSmall);
}

TEST(ClassifyBoxes, StripsTooNarrowLeaveAStrokeWithoutBarUnrecognised) {
    Scene scene;
    const int32_t stem = scene.Place(Picture(16, "###."));
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 1);
    EXPECT_EQ(scene.Code(stem), kCodeNotRecognised);
    EXPECT_EQ(scene.grid().boxes[stem].boxWidth, 3);
}

TEST(ClassifyBoxes, BoxesReachingOutsideThePictureAreReadSafely) {
    Scene scene;
    const int32_t left = scene.AddBox(-40, 8);
    const int32_t right = scene.AddBox(Scene::kWidth - 6, Scene::kWidth + 30);
    const int32_t huge = scene.AddBox(0, 5000);
    scene.grid().Pixel(2, 9).fontDot = 1;
    scene.grid().Pixel(Scene::kWidth - 1, 9).fontDot = 1;
    scene.grid().boxCount = 3;
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 3);
    EXPECT_EQ(scene.Code(left), kCodeNotRecognised);
    EXPECT_EQ(scene.Code(right), kCodeNotRecognised);
    EXPECT_EQ(scene.Code(huge), kCodeNotRecognised);
}

TEST(ClassifyBoxes, BoxCountOutsideTheRecordsIsBounded) {
    Scene scene;
    scene.grid().boxCount = kMaxBoxes + 5;
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 0); // every box is empty and too small
    scene.grid().boxCount = -3;
    EXPECT_EQ(scene.grid().ClassifyBoxes(), 0);
}

} // namespace
} // namespace zanto::engine
