// The shape description of one character box that the second pass measures: row and
// column profiles of the stroke mask, strip statistics, bars, bulges, holes and end shapes.
#pragma once

#include <array>
#include <cstdint>

namespace zanto::engine {

// Longest row or column profile a box keeps; larger boxes are cut to this size.
inline constexpr int kMaxBoxProfile = 256;
// Longest row or column sum array of the refit.
inline constexpr int kMaxBoxSums = 1024;

// Strip indexes: column strips left/centre/right, row strips top/middle/bottom.
inline constexpr int kStripFirst = 0;
inline constexpr int kStripMiddle = 1;
inline constexpr int kStripLast = 2;

struct NoBoxFeatures {
    // Sums of the stroke mask during the refit.
    std::array<int32_t, kMaxBoxSums> colSum{};
    std::array<int32_t, kMaxBoxSums> rowSum{};

    // Per-row profiles.
    std::array<int32_t, kMaxBoxProfile> rowInk{};
    std::array<int32_t, kMaxBoxProfile> rowInkPct{};
    std::array<int32_t, kMaxBoxProfile> rowCentre{};
    std::array<double, kMaxBoxProfile> rowSpread{};
    std::array<int32_t, kMaxBoxProfile> rowSpan{};
    std::array<int32_t, kMaxBoxProfile> rowSpanPct{};
    std::array<int32_t, kMaxBoxProfile> rowSpanCentre{};
    std::array<int32_t, kMaxBoxProfile> centrePair{};
    // Per-column profile.
    std::array<int32_t, kMaxBoxProfile> colInk{};
    // Strip profiles: ink per row of each column strip, ink per column of each row strip.
    std::array<std::array<int32_t, kMaxBoxProfile>, 3> stripRowInk{};
    std::array<std::array<int32_t, kMaxBoxProfile>, 3> stripColInk{};

    // 1 once the mask held pixels and the profiles were computed.
    int32_t analysed = 0;

    // Whole-mask scalars.
    int32_t totalPixels = 0;
    int32_t inkDensity = 0;
    int32_t rowMean = 0;
    double rowStd = 0.0;
    int32_t centreRange = 0;
    int32_t spanMean = 0;
    int32_t colMean = 0;
    double colStd = 0.0;

    // Strips: usable = every column strip at least 2 columns wide; computed = the
    // strip features below hold values.
    int32_t stripsUsable = 0;
    int32_t stripsComputed = 0;
    int32_t leftDens = 0;
    int32_t centreDens = 0;
    int32_t rightDens = 0;
    int32_t leftRow = 0;
    int32_t centreRow = 0;
    int32_t rightRow = 0;
    double leftSpread = 0.0;
    double centreSpread = 0.0;
    double rightSpread = 0.0;
    int32_t topDens = 0;
    int32_t midDens = 0;
    int32_t botDens = 0;
    int32_t topCol = 0;
    int32_t midCol = 0;
    int32_t botCol = 0;
    double topColSd = 0.0;
    double midColSd = 0.0;
    double botColSd = 0.0;
    double topSpread = 0.0;
    double midSpread = 0.0;
    double botSpread = 0.0;
    int32_t topInkSw = 0;
    int32_t midInkSw = 0;
    int32_t botInkSw = 0;
    int32_t topSpan = 0;
    int32_t midSpan = 0;
    int32_t botSpan = 0;
    int32_t topSpanSw = 0;
    int32_t midSpanSw = 0;
    int32_t botSpanSw = 0;
    int32_t totalDens = 0;
    int32_t totalInkSw = 0;
    int32_t totalSpanSw = 0;

    // Full-width bar: 0 none, 1 top, 2 middle, 3 bottom.
    int32_t hBarPos = 0;
    int32_t barTop = 0;
    int32_t barBottom = 0;
    int32_t barThick = 0;

    // Full-height bar.
    int32_t vBar = 0;
    int32_t vBarLeft = 0;
    int32_t vBarWidth = 0;
    int32_t vBarPct = 0;

    // Sideways bulges of the stroke.
    int32_t leftBulgeHigh = 0;
    int32_t leftBulgeLow = 0;
    int32_t rightBulgeHigh = 0;
    int32_t rightBulgeLow = 0;

    // Holes: hole 1 is the upper one.
    int32_t holes = 0;
    int32_t closedHoles = 0;
    int32_t hole1Closed = 0;
    int32_t hole1Open = 0;
    int32_t hole1Top = 0;
    int32_t hole1Bottom = 0;
    int32_t hole1Left = 0;
    int32_t hole1Right = 0;
    int32_t hole1Pos = 0;
    int32_t hole1Area = 0;
    int32_t hole1Height = 0;
    int32_t hole2Closed = 0;
    int32_t hole2Open = 0;
    int32_t hole2Top = 0;
    int32_t hole2Bottom = 0;
    int32_t hole2Left = 0;
    int32_t hole2Right = 0;
    int32_t hole2Pos = 0;
    int32_t hole2Area = 0;
    int32_t hole2Height = 0;

    // Shape of the stroke leaving a top bar (0..3) and a bottom bar (0..4).
    int32_t topShape = 0;
    int32_t botShape = 0;
    int32_t lowEnd = 0;
};

} // namespace zanto::engine
