// The recognise operations: loading the picture, the run sequence of the stages and the
// picture written into the caller's BMP image.
#include "engine/no_recog.h"

namespace zanto::engine {
namespace {

// Takes a recognition from input bytes to result codes and, for bitmaps, to a drawn picture. Both
// entry points clear the old results, check geometry and buffer sizes, copy the colours into the
// pixel records and hand over to RunStages, whose fixed order lets later stages use what earlier
// ones left in the shared workspace. stageReached advances as steps complete, so after a failure
// it still names the last one reached. Drawing comes last, since it shows the records and boxes
// the stages filled.
constexpr int32_t kDefaultDigits = 3;

// A request outside 2 to 4 is replaced, not moved to the nearest limit: 5 gives 3.
int32_t ClampDigitCount(int32_t requested) {
    return requested >= 2 && requested <= 4 ? requested : kDefaultDigits;
}

} // namespace

// Only single values are reset; the arrays keep old entries, which the three counts at 0 mark as
// not in use.
void CNoRecog::ClearStageResults() {
    stageReached = RunStage::Rejected;
    channel = 0;
    polarity = 0;
    inkThreshold = 0;
    fontThreshold = 0;
    bandTop = 0;
    bandBottom = 0;
    strokeWidth = 0;
    segmentCount = 0;
    charCount = 0;
    boxCount = 0;
}

int32_t CNoRecog::RecognizeRaw(const uint8_t* pixelData, std::size_t size, int32_t requestedDigits) {
    ClearStageResults();
    // GeometryValid comes first because it ties pixelCount to an existing array. Raw rows carry no
    // padding: 10 by 4 pixels need 120 bytes.
    if (!GeometryValid() || pixelData == nullptr || size < static_cast<std::size_t>(pixelCount) * 3) {
        return -1;
    }
    // Only the input colour is loaded: the stages write every other field before they read it.
    for (int64_t i = 0; i < pixelCount; ++i) {
        const uint8_t* source = pixelData + 3 * i;
        pixels[i].origB = source[0];
        pixels[i].origG = source[1];
        pixels[i].origR = source[2];
    }
    stageReached = RunStage::Loaded;
    return RunStages(requestedDigits) > 0 ? 0 : -1;
}

int32_t CNoRecog::RecognizeBmp(int32_t requestedDigits, int32_t outputMode, int32_t drawBoxes) {
    ClearStageResults();
    if (!GeometryValid() || bmpIn == nullptr || bmpInSize < BmpImageSize()) {
        return -1;
    }
    const bool writesPicture = outputMode >= kOutputWorkColour && outputMode <= kOutputFontDots;
    // The output buffer is checked before any work, because WriteVisualisation writes without a
    // check of its own.
    if ((writesPicture || drawBoxes == 1) && (bmpOut == nullptr || bmpOutSize < BmpImageSize())) {
        return -1;
    }
    // As for raw rows, only the input colour; the row's place is found once.
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = bmpIn + BmpOffset(0, y);
        NoPixel* row = &Pixel(0, y);
        for (int32_t x = 0; x < width; ++x, source += 3) {
            row[x].origB = source[0];
            row[x].origG = source[1];
            row[x].origR = source[2];
        }
    }
    stageReached = RunStage::Loaded;
    const int32_t judged = RunStages(requestedDigits);
    // A count of 0 still gets its picture and frames, though the call then returns -1; a negative
    // value returns before either is drawn.
    if (judged < 0) {
        return -1;
    }
    WriteVisualisation(outputMode);
    // Frames follow the picture, which would otherwise paint over them.
    if (drawBoxes == 1) {
        for (int32_t i = 0; i < boxCount; ++i) {
            const NoBox& box = boxes[i];
            DrawBoxFrame(box.x0, box.x1, box.top, box.bottom);
        }
    }
    return judged > 0 ? 0 : -1;
}

int32_t CNoRecog::RunStages(int32_t requestedDigits) {
    if (!PrepareImage()) {
        return -1;
    }
    stageReached = RunStage::Prepared;
    digitCount = ClampDigitCount(requestedDigits);
    BinarizeFont();
    MeasureStroke();
    // Every later stage divides by the stroke width: a band without a measurable stroke
    // cannot be read.
    if (strokeWidth <= 0) {
        return -1;
    }
    stageReached = RunStage::StrokeMeasured;
    boxCount = 0;
    SegmentChars();
    if (boxCount == 0) {
        return -1;
    }
    stageReached = RunStage::Segmented;
    const int32_t judged = ClassifyBoxes();
    // This stage is set even when no box was judged, so callers need the return value as well.
    stageReached = RunStage::Classified;
    return judged;
}

void CNoRecog::WriteVisualisation(int32_t outputMode) {
    if (outputMode < kOutputWorkColour || outputMode > kOutputFontDots) {
        return;
    }
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const NoPixel& p = Pixel(x, y);
            uint8_t* target = bmpOut + BmpOffset(x, y);
            if (outputMode == kOutputWorkColour) {
                target[0] = static_cast<uint8_t>(p.workB);
                target[1] = static_cast<uint8_t>(p.workG);
                target[2] = static_cast<uint8_t>(p.workR);
                continue;
            }
            const int32_t dot = outputMode == kOutputValidDots ? p.validDot : p.fontDot;
            // The bytes are blue, green, red, so ink comes out red and the ground white.
            target[0] = dot == 1 ? 0 : 255;
            target[1] = dot == 1 ? 0 : 255;
            target[2] = 255;
        }
    }
}

void CNoRecog::DrawBoxFrame(int32_t x0, int32_t x1, int32_t top, int32_t bottom) {
    if (bottom <= 0 || bmpOut == nullptr || bmpOutSize < BmpImageSize()) {
        return;
    }
    // Clamping draws a side that lies beyond the picture on its border: x1 = 105 at width 100
    // lands in column 99.
    top = top < 0 ? 0 : top;
    x0 = x0 < 0 ? 0 : x0;
    x1 = x1 > width - 1 ? width - 1 : x1;
    bottom = bottom > height - 1 ? height - 1 : bottom;
    // A frame lying wholly outside the picture leaves nothing to paint.
    const auto paint = [&](int32_t x, int32_t y) {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return;
        }
        uint8_t* target = bmpOut + BmpOffset(x, y);
        target[0] = 255;
        target[1] = 0;
        target[2] = 0;
    };
    for (int32_t x = x0; x <= x1; ++x) {
        paint(x, top);
        paint(x, bottom);
    }
    for (int32_t y = top; y <= bottom; ++y) {
        paint(x0, y);
        paint(x1, y);
    }
}

} // namespace zanto::engine
