// The engine's workspace: thresholds, text band, column statistics, character candidates,
// stroke width, character boxes and the result codes of one recognition run.
#pragma once

#include "engine/box_features.h"
#include "engine/no_image.h"

#include <array>
#include <cstdint>

namespace zanto::engine {

inline constexpr int kMaxColumns = 1024;    // widest picture the column statistics cover
inline constexpr int kMaxCandidates = 10;   // character candidates and segments
inline constexpr int kMaxBoxes = 20;        // character boxes and result codes
inline constexpr int kRunSlots = 10;        // run and gap slots per column
inline constexpr int kMaxRunsPerColumn = 5; // runs a column records
inline constexpr int kRunHistogramSize = 100;

// How far the last run got; a failed run tells its caller which stages completed.
enum class RunStage : int32_t {
    Rejected = 0,       // geometry or input buffer refused, nothing loaded
    Loaded = 1,         // pixels copied into the workspace
    Prepared = 2,       // channel, polarity, inkThreshold and band found
    StrokeMeasured = 3, // fontThreshold and a usable strokeWidth found
    Segmented = 4,      // at least two candidates became boxes
    Classified = 5,     // every box has its result code
};

// Statistics of one image column inside the text band.
struct NoColumn {
    int32_t extent = 0;
    int32_t smoothExtent = 0;
    int32_t extentPct = 0;
    int32_t runCount = 0;
    std::array<int32_t, kRunSlots> runStart{};
    std::array<int32_t, kRunSlots> runEnd{};
    int32_t gapCount = 0;
    std::array<int32_t, kRunSlots> gapStart{};
    std::array<int32_t, kRunSlots> gapEnd{};
    std::array<int32_t, kRunSlots> gapLen{};
    int32_t inkCount = 0;
    int32_t midStart = 0;
    int32_t midEnd = 0;
    int32_t midLen = 0;
};

// One character candidate of the segmentation with its first-pass judgement.
struct NoCharRec {
    int32_t used = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t charWidth = 0;
    int32_t bodyStart = 0;
    int32_t bodyEnd = 0;
    int32_t peak = 0;
    int32_t solid = 0;
    int32_t midSeen = 0;
    int32_t midStart = 0;
    int32_t midEnd = 0;
    int32_t midLen = 0;
    int32_t upperShape = 0;
    int32_t lowerShape = 0;
    int32_t holeCount = 0;
    int32_t digit = -1;
};

// A stretch of columns where the smoothed profile stands high; flag 1 = usable.
struct NoSegment {
    int32_t start = 0;
    int32_t end = 0;
    int32_t peak = 0;
    int32_t flag = 0;
};

// The low columns between two segments (or before the first, after the last).
struct NoGap {
    int32_t left = 0;
    int32_t right = 0;
    int32_t valid = 0;
};

// One character box: its geometry, its first-pass data and the second-pass description.
struct NoBox {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t aspect = 0;
    int32_t peak = 0;  // column of the density peak
    int32_t solid = 0; // 1 = the columns around the peak form a solid bar
    NoBoxFeatures features;
    int32_t firstDigit = -1;
};

class CNoData : public virtual CNoImage {
public:
    RunStage stageReached = RunStage::Rejected;

    int32_t channel = 0;  // 0 = origR, 1 = origG
    int32_t polarity = 0; // 0 = dark ink on a bright ground, 1 = bright ink on a dark ground
    int32_t inkThreshold = 0;
    int32_t fontThreshold = 0;
    int32_t bandTop = 0;
    int32_t bandBottom = 0;

    std::array<NoColumn, kMaxColumns> columns{};

    int32_t digitCount = 3;
    std::array<int32_t, kMaxBoxes> digits{};

    int32_t segmentCount = 0;
    std::array<NoSegment, kMaxCandidates> segments{};
    std::array<NoGap, kMaxCandidates + 1> gaps{};
    int32_t charCount = 0;
    std::array<NoCharRec, kMaxCandidates> chars{};

    int32_t strokeWidth = 0;
    std::array<int32_t, kRunHistogramSize> runHistogram{};
    int32_t runHistogramBound = 0; // L: longest run length counted

    int32_t boxCount = 0;
    std::array<NoBox, kMaxBoxes> boxes{};

    // H: rows of the text band.
    int32_t BandHeight() const { return bandBottom - bandTop + 1; }

    // Stages of image preparation; the first returns false when the picture is unusable.
    bool PrepareImage();
    void BinarizeFont();
    void MeasureStroke();
};

} // namespace zanto::engine
