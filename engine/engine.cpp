// The single engine instance and the operations and read-outs callers use.
#include "engine/engine.h"

#include "engine/no_recog.h"

#include <algorithm>

namespace zanto::engine {

// Gives callers plain functions over one shared CNoRecog, so that the size set by one call and the
// results of a run are still there for the next. An operation is forwarded to that instance, and
// the read-outs copy its state into vectors and structs that stay valid when a later run
// overwrites the engine. Results therefore have to be fetched before the next run.
CNoRecog& Engine() {
    // Lives for the whole program and is never destroyed.
    static CNoRecog* const instance = new CNoRecog();
    return *instance;
}

void SetImageSize(int32_t width, int32_t height) {
    Engine().SetImageSize(width, height);
}

void AllocPixels(int32_t width, int32_t height) {
    Engine().AllocPixels(width, height);
}

int32_t RecognizeRaw(std::span<const uint8_t> pixelData, int32_t digitCount) {
    return Engine().RecognizeRaw(pixelData.data(), pixelData.size(), digitCount);
}

int32_t RecognizeBmp(std::span<const uint8_t> bmpIn, std::span<uint8_t> bmpOut, int32_t digitCount, int32_t outputMode,
                     int32_t drawBoxes) {
    CNoRecog& engine = Engine();
    // The engine reaches both images through these members, so they must be set before
    // RecognizeBmp runs. Its result is kept in a local while they are cleared again.
    engine.bmpIn = bmpIn.data();
    engine.bmpInSize = bmpIn.size();
    engine.bmpOut = bmpOut.data();
    engine.bmpOutSize = bmpOut.size();
    const int32_t result = engine.RecognizeBmp(digitCount, outputMode, drawBoxes);
    // The images belong to the caller and may go away after the call.
    engine.bmpIn = nullptr;
    engine.bmpInSize = 0;
    engine.bmpOut = nullptr;
    engine.bmpOutSize = 0;
    return result;
}

int32_t BoxCount() {
    return Engine().boxCount;
}

std::vector<int32_t> Digits() {
    const CNoRecog& engine = Engine();
    // Clamping keeps the copied range inside the digits array: a negative count gives an empty
    // list, and one above kMaxBoxes stops at the limit.
    const int32_t count = std::clamp(engine.boxCount, 0, kMaxBoxes);
    return {engine.digits.begin(), engine.digits.begin() + count};
}

// Copies whatever the last run left, also after a failed stage, so stageReached tells how far the
// values can be relied on. The list counts are clamped to the array sizes.
StageResults ReadStageResults(const CNoData& engine) {
    StageResults results;
    results.stageReached = engine.stageReached;
    results.width = engine.width;
    results.height = engine.height;
    results.digitCount = engine.digitCount;
    results.channel = engine.channel;
    results.polarity = engine.polarity;
    results.inkThreshold = engine.inkThreshold;
    results.bandTop = engine.bandTop;
    results.bandBottom = engine.bandBottom;
    results.fontThreshold = engine.fontThreshold;
    results.strokeWidth = engine.strokeWidth;
    for (int32_t k = 0; k < std::clamp(engine.segmentCount, 0, kMaxCandidates); ++k) {
        const NoSegment& s = engine.segments[k];
        results.segments.push_back({s.start, s.end, s.peak, s.flag});
    }
    for (int32_t k = 0; k < std::clamp(engine.charCount, 0, kMaxCandidates); ++k) {
        const NoCharRec& c = engine.chars[k];
        results.candidates.push_back(
            {c.x0, c.x1, c.peak, c.solid, c.midLen, c.upperShape, c.lowerShape, c.holeCount, c.digit});
    }
    for (int32_t k = 0; k < std::clamp(engine.boxCount, 0, kMaxBoxes); ++k) {
        const NoBox& b = engine.boxes[k];
        // The digits array is read only once the run has reached Classified. Before that, code
        // repeats the first-pass digit.
        const int32_t code = engine.stageReached >= RunStage::Classified ? engine.digits[k] : b.firstDigit;
        results.boxes.push_back({b.x0, b.x1, b.top, b.bottom, b.firstDigit, code});
    }
    return results;
}

StageResults ReadStageResults() {
    return ReadStageResults(Engine());
}

} // namespace zanto::engine
