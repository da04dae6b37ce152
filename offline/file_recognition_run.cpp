// One engine run on a bitmap file, its input brought into the engine's 24-bit layout first.
#include "offline/file_recognition_run.h"

#include "offline/engine_bitmap_reader.h"

#include <fstream>

namespace zanto::offline {

BitmapResult<FileRecognitionRun> RecognizeBitmapFile(const std::string& path, int digitCount, int outputType,
                                                     bool frames) {
    auto read = ReadBitmapFile(path);
    if (!read) {
        return read.error();
    }
    const EngineBitmap& input = read.value();
    FileRecognitionRun run;
    run.width = input.width;
    run.height = input.height;
    // A copy, because the engine takes the input and the result picture as separate arguments.
    run.resultImage = input.image;
    // The engine keeps its own size and pixel storage, so both are set to this picture's
    // dimensions before the run.
    engine::SetImageSize(input.width, input.height);
    engine::AllocPixels(input.width, input.height);
    run.rc = engine::RecognizeBmp(input.image, run.resultImage, digitCount, outputType, frames ? 1 : 0);
    run.stages = engine::ReadStageResults();
    // A negative rc leaves `codes` empty, while the stage results above are taken over either way.
    if (run.rc >= 0) {
        run.codes = engine::Digits();
    }
    return run;
}

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the stream is tested only afterwards. A disk that
    // fills up during the flush then still yields false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace zanto::offline
