// The learned and built-in readers give every glyph's code; the cycle keeps the last digits as
// it does with the engine's codes.
#include "monitor/chosen_recognizer.h"

#include "learned/learned_reader.h"

#include <algorithm>

namespace zanto::monitor {

namespace {

bool PictureHolds(const RgbRows& picture, int width, int height) {
    return width >= 1 && height >= 1 &&
           picture.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

// The built-in glyph that stands where `glyph` stands: columns shared with it make at least
// half of each one's width.
const builtin::BuiltinGlyph* SameGlyph(const learned::GlyphBox& glyph, const builtin::BuiltinReading& reading) {
    for (const builtin::BuiltinGlyph& other : reading.glyphs) {
        const int shared = std::min(glyph.x1, other.right) - std::max(glyph.x0, other.left);
        if (2 * shared >= glyph.Width() && 2 * shared >= other.right - other.left && shared > 0) {
            return &other;
        }
    }
    return nullptr;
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

void ChosenRecognizer::UseBuiltin(const builtin::BuiltinModel* model, const std::string& missingReason) {
    model_ = model;
    modelMissing_ = model != nullptr ? std::string() : missingReason;
}

void ChosenRecognizer::Choose(ReaderKind chosen, std::optional<learned::SampleSet> set, const std::string& setError) {
    set_ = chosen == ReaderKind::Learned ? std::move(set) : std::nullopt;
    status_ = {};
    switch (chosen) {
    case ReaderKind::Rules:
        return;
    case ReaderKind::Learned:
        if (set_) {
            status_.reading = ReaderKind::Learned;
            return;
        }
        status_.fallbackReason = setError.empty() ? "学習データなし" : "学習データ不良";
        break;
    case ReaderKind::Builtin:
        break;
    }
    if (model_ != nullptr) {
        status_.reading = ReaderKind::Builtin;
    } else if (!modelMissing_.empty()) {
        status_.fallbackReason += (status_.fallbackReason.empty() ? "" : "、") + modelMissing_;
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
    if (status_.reading == ReaderKind::Builtin) {
        const builtin::BuiltinReading reading = builtin::ReadBuiltin(*model_, picture, width, height);
        if (reading.rc < 0) {
            return -1;
        }
        codes = reading.Codes();
        return 0;
    }
    learned::LearnedReading reading = learned::ReadLearned(*set_, picture, width, height);
    if (reading.rc < 0) {
        return -1;
    }
    // A glyph unlike every taught sample may still be one the built-in reader is sure of
    // (a digit not yet taught): it gives its digit, never its doubt.
    if (model_ != nullptr && std::any_of(reading.glyphs.begin(), reading.glyphs.end(),
                                         [](const learned::GlyphReading& glyph) { return glyph.digit < 0; })) {
        const builtin::BuiltinReading others = builtin::ReadBuiltin(*model_, picture, width, height);
        for (learned::GlyphReading& glyph : reading.glyphs) {
            const builtin::BuiltinGlyph* other = glyph.digit < 0 ? SameGlyph(glyph.box, others) : nullptr;
            if (other != nullptr && other->digit >= 0) {
                glyph.digit = other->digit;
            }
        }
    }
    codes = reading.Codes();
    return 0;
}

} // namespace zanto::monitor
