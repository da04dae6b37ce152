// The learned reader gives every glyph's code; the cycle keeps the last digits as it does
// with the engine's codes.
#include "monitor/chosen_recognizer.h"

#include "learned/learned_reader.h"

namespace zanto::monitor {

namespace {

bool PictureHolds(const RgbRows& picture, int width, int height) {
    return width >= 1 && height >= 1 &&
           picture.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

} // namespace

std::string ReaderStatusText(const ReaderStatus& status) {
    std::string text = "読取り: ";
    switch (status.reading) {
    case ReaderKind::Builtin:
        text += "内蔵";
        break;
    case ReaderKind::Learned:
        text += "学習データ";
        break;
    case ReaderKind::Rules:
        text += "規則";
        break;
    }
    if (!status.fallbackReason.empty()) {
        text += "（" + status.fallbackReason + "）";
    }
    return text;
}

void ChosenRecognizer::Choose(ReaderKind chosen, std::optional<learned::SampleSet> set, const std::string& setError) {
    set_ = chosen == ReaderKind::Learned ? std::move(set) : std::nullopt;
    status_ = {};
    switch (chosen) {
    case ReaderKind::Rules:
        break;
    case ReaderKind::Learned:
        if (set_) {
            status_.reading = ReaderKind::Learned;
        } else {
            status_.fallbackReason = setError.empty() ? "学習データなし" : "学習データ不良";
        }
        break;
    case ReaderKind::Builtin:
        status_.fallbackReason = "内蔵の読取りデータなし";
        break;
    }
}

int ChosenRecognizer::Recognize(const RgbRows& picture, int width, int height, int digitCount,
                                std::vector<std::int32_t>& codes) {
    if (status_.reading == ReaderKind::Rules) {
        return rules_.Recognize(picture, width, height, digitCount, codes);
    }
    codes.clear();
    if (!PictureHolds(picture, width, height)) {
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
