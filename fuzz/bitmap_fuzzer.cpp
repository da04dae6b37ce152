// Feeds arbitrary bytes to both bitmap readers and, when the engine reader accepts them,
// to the recognition engine. Traps on any broken promise of a reader or of the engine.
#include "engine/engine.h"
#include "offline/bitmap_image_reader.h"
#include "offline/bmp_format.h"
#include "offline/engine_bitmap_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using namespace zanto;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckDisplayReader(std::span<const std::uint8_t> file) {
    auto shown = offline::DecodeBitmapFile(file);
    if (!shown) {
        Require(!shown.error().text.empty() && !shown.error().caption.empty());
        return;
    }
    const offline::BgrImage& image = shown.value();
    Require(image.width > 0 && image.height > 0 && image.rowBytes == 3 * image.width);
    Require(image.pixels.size() == static_cast<std::size_t>(image.rowBytes) * static_cast<std::size_t>(image.height));
}

void CheckEngine(std::span<const std::uint8_t> file) {
    auto read = offline::ReadBitmapBytes(file);
    if (!read) {
        Require(!read.error().text.empty() && !read.error().caption.empty());
        return;
    }
    const offline::EngineBitmap& input = read.value();
    Require(input.width > 0 && input.height > 0);
    Require(input.image.size() == offline::kBmpHeaderBytes + static_cast<std::size_t>(offline::Stride24(input.width)) *
                                                                 static_cast<std::size_t>(input.height));

    // Bytes 6 to 8 of the file header are never consulted by the readers: they choose the
    // run's picture, frames and digit count independently of the picture itself.
    const int outputMode = file[6] % 5;
    const int drawBoxes = file[7] & 1;
    const int digitCount = static_cast<std::int8_t>(file[8]);
    std::vector<std::uint8_t> output = input.image;
    engine::SetImageSize(input.width, input.height);
    engine::AllocPixels(input.width, input.height);
    const std::int32_t rc = engine::RecognizeBmp(input.image, output, digitCount, outputMode, drawBoxes);
    Require(rc == 0 || rc == -1);
    // The header and the row padding of the output are never touched.
    Require(std::equal(output.begin(), output.begin() + offline::kBmpHeaderBytes, input.image.begin()));
    const engine::StageResults stages = engine::ReadStageResults();
    if (rc == 0) {
        const std::vector<std::int32_t> codes = engine::Digits();
        Require(engine::BoxCount() >= 2 && codes.size() == static_cast<std::size_t>(engine::BoxCount()));
        for (std::int32_t code : codes) {
            Require(code >= -2 && code <= 9);
        }
        Require(stages.stageReached == engine::RunStage::Classified);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    CheckDisplayReader(file);
    CheckEngine(file);
    return 0;
}
