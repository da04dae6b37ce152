// Runs the single engine on a zone picture and copies its codes out.
#include "monitor/engine_recognizer.h"

#include "engine/engine.h"

#include <cstddef>

namespace zanto::monitor {

// Checks the picture, gives its size to the engine, runs recognition and copies the engine's
// digits into `codes`, which stays empty when a negative result is returned.
int EngineRecognizer::Recognize(const RgbRows& picture, int width, int height, int digitCount,
                                std::vector<std::int32_t>& codes) {
    codes.clear();
    // Three bytes per pixel, multiplied as size_t so that large sides cannot overflow int; 100 by
    // 20 needs 6000 bytes.
    if (width < 1 || height < 1 ||
        picture.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return -1;
    }
    engine::SetImageSize(width, height);
    engine::AllocPixels(width, height);
    const std::int32_t result =
        engine::RecognizeRaw(std::span<const std::uint8_t>(picture.data(), static_cast<std::size_t>(width) *
                                                                               static_cast<std::size_t>(height) * 3),
                             digitCount);
    if (result < 0) {
        return result;
    }
    codes = engine::Digits();
    return 0;
}

} // namespace zanto::monitor
