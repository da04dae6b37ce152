// The learned reader gives every glyph's code; the cycle keeps the last digits as it does
// with the engine's codes.
#include "monitor/learned_recognizer.h"

#include "learned/learned_reader.h"

namespace zanto::monitor {

int ChosenRecognizer::Recognize(const RgbRows& picture, int width, int height, int digitCount,
                                std::vector<std::int32_t>& codes) {
    if (!set_) {
        return rules_.Recognize(picture, width, height, digitCount, codes);
    }
    codes.clear();
    if (width < 1 || height < 1 ||
        picture.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return -1;
    }
    const learned::LearnedReading reading = learned::ReadLearned(*set_, picture, width, height);
    if (reading.rc < 0) {
        return -1;
    }
    codes = reading.Codes();
    return 0;
}

} // namespace zanto::monitor
