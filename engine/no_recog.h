// Top layer of the engine: the two recognise operations with their run sequence and the
// visualisation written into a BMP image.
#pragma once

#include "engine/box_grid.h"
#include "engine/no_data.h"
#include "engine/no_image.h"
#include "engine/no_seg.h"

#include <cstddef>
#include <cstdint>

namespace zanto::engine {

// Pictures RecognizeBmp can write: working colours, whole-image ink, in-band font ink.
inline constexpr int32_t kOutputWorkColour = 0;
inline constexpr int32_t kOutputValidDots = 1;
inline constexpr int32_t kOutputFontDots = 2;

class CNoRecog : public virtual CNoImage, public virtual CNoData, public virtual CNoBoxGrid, public virtual CNoSeg {
public:
    // Raw rows of width*3 bytes, top row first; size is the byte count behind pixelData.
    int32_t RecognizeRaw(const uint8_t* pixelData, std::size_t size, int32_t requestedDigits);
    // Reads bmpIn, writes into bmpOut (both with their byte sizes set by the caller).
    int32_t RecognizeBmp(int32_t requestedDigits, int32_t outputMode, int32_t drawBoxes);
    void DrawBoxFrame(int32_t x0, int32_t x1, int32_t top, int32_t bottom);

private:
    // Steps 2 to 5 of a run, after the pixels are loaded; the count of judged boxes or -1.
    int32_t RunStages(int32_t requestedDigits);
    void ClearStageResults();
    void WriteVisualisation(int32_t outputMode);
};

} // namespace zanto::engine
