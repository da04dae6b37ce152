// The digit search on a stored bitmap file: the engine reads the file and draws its result
// picture, which is written beside the input.
#pragma once

#include "engine/engine.h"
#include "offline/bitmap_result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::offline {

struct FileRecognitionRun {
    std::int32_t rc = -1;
    std::vector<std::int32_t> codes; // every code the engine found, after a successful run
    engine::StageResults stages;
    // The result picture as a complete 24-bit file image. It starts as the input picture
    // (converted to 24 bits), so output types 3 and 4 and a run that stops before the
    // engine draws leave the input's pixels in it.
    std::vector<std::uint8_t> resultImage;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Reads `path` for the engine and runs RecognizeBmp with the dialog's digit count, output
// type (0..4) and frame flag. Fails only when the file cannot be read (its message).
BitmapResult<FileRecognitionRun> RecognizeBitmapFile(const std::string& path, int digitCount, int outputType,
                                                     bool frames);

// Writes `bytes` to `path`, creating or replacing the file; false when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace zanto::offline
