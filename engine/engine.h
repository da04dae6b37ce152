// Public face of the recognition engine: the one shared instance, its four operations,
// the result codes and a copy of every stage's results for tools that show them.
#pragma once

#include "engine/no_data.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zanto::engine {

class CNoRecog;

// The single engine of the program: created before first use, never destroyed.
CNoRecog& Engine();

// The four operations, acting on the single engine.
void SetImageSize(int32_t width, int32_t height);
void AllocPixels(int32_t width, int32_t height);
// pixelData: height top-down rows of width*3 bytes without padding. Returns 0 or -1.
int32_t RecognizeRaw(std::span<const uint8_t> pixelData, int32_t digitCount);
// bmpIn and bmpOut: whole 24-bit BMP file images of the current size (bmpOut prepared by
// the caller with the same header). outputMode 0..2 picks the picture written, drawBoxes 1
// adds the box frames. The engine keeps neither image after the call. Returns 0 or -1.
int32_t RecognizeBmp(std::span<const uint8_t> bmpIn, std::span<uint8_t> bmpOut, int32_t digitCount, int32_t outputMode,
                     int32_t drawBoxes);

// Results of the last successful run: at least two codes, left to right; 0..9 a digit,
// -1 not recognised, -2 too small to judge.
int32_t BoxCount();
std::vector<int32_t> Digits();

struct SegmentResult {
    int32_t start = 0;
    int32_t end = 0;
    int32_t peak = 0;
    int32_t flag = 0;
};

struct CandidateResult {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t peak = 0;
    int32_t solid = 0;
    int32_t midLen = 0;
    int32_t upperShape = 0;
    int32_t lowerShape = 0;
    int32_t holeCount = 0;
    int32_t digit = -1;
};

struct BoxResult {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t firstDigit = -1;
    int32_t code = -1;
};

// What the stages of the last run produced. Every run starts from zeros and empty lists;
// a stage that failed may have filled part of its values (a failed segmentation keeps its
// segments and candidates), later stages leave theirs at zero.
struct StageResults {
    RunStage stageReached = RunStage::Rejected;
    int32_t width = 0;
    int32_t height = 0;
    int32_t digitCount = 0;
    int32_t channel = 0;
    int32_t polarity = 0;
    int32_t inkThreshold = 0;
    int32_t fontThreshold = 0;
    int32_t bandTop = 0;
    int32_t bandBottom = 0;
    int32_t strokeWidth = 0;
    std::vector<SegmentResult> segments;     // after the split
    std::vector<CandidateResult> candidates; // after the right-end bar test
    std::vector<BoxResult> boxes;
};

StageResults ReadStageResults(const CNoData& engine);
StageResults ReadStageResults();

} // namespace zanto::engine
