// Teaching and clearing go straight to the file, so the monitor and a later dialog see them.
#include "monitor/learned_teaching.h"

#include "learned/sample_set_file.h"
#include "monitor/reading.h"

#include <cstdio>
#include <filesystem>

namespace zanto::monitor {
namespace {

// A code outside 0..9 becomes "?", so {1, -1, 7} gives "1?7", and an empty list gives "-", the
// text the callers also use for no reading.
std::string CodesText(std::span<const std::int32_t> codes) {
    std::string text;
    for (std::int32_t code : codes) {
        text += code >= 0 && code <= 9 ? static_cast<char>('0' + code) : '?';
    }
    return text.empty() ? "-" : text;
}

} // namespace

LearnedTeaching::LearnedTeaching(std::string setPath, Recognizer& rules)
    : setPath_(std::move(setPath)), rules_(rules) {}

std::string LearnedTeaching::Load() {
    learned::SampleSetLoad load = learned::LoadSampleSet(setPath_);
    set_ = load.set ? std::move(*load.set) : learned::SampleSet{};
    return load.set || load.missing ? std::string() : load.error;
}

std::string LearnedTeaching::CaptureZone(platform::ScreenSource& screen, const SetteiData& settings) {
    // Both edges belong to the zone, hence the +1: left 10 and right 109 make 100 pixels. Widening
    // before the subtraction keeps edges far apart from overflowing, and the check below makes the
    // later casts to int exact.
    const std::int64_t width = static_cast<std::int64_t>(settings.zoneRight) - settings.zoneLeft + 1;
    const std::int64_t height = static_cast<std::int64_t>(settings.zoneBottom) - settings.zoneTop + 1;
    if (width < 1 || height < 1 || width > captureWidth || height > captureHeight) {
        return "no zone of at most 300 x 200 pixels is set";
    }
    ZoneCapture zone;
    PrepareZoneBuffers(zone, settings.zoneLeft, settings.zoneTop, static_cast<int>(width), static_cast<int>(height));
    if (screen.CaptureZone(zone.left, zone.top, zone.width, zone.height, zone.current) != platform::CaptureStatus::Ok) {
        return "the zone could not be captured";
    }
    EnlargePicture(zone);
    SetPicture(std::move(zone.enlarged), zone.enlargedWidth, zone.enlargedHeight, settings.digitCount);
    return {};
}

void LearnedTeaching::SetPicture(RgbRows picture, int width, int height, int digitCount) {
    picture_ = std::move(picture);
    width_ = width;
    height_ = height;
    digitCount_ = digitCount;
    ReadBothWays();
}

// Old results are reset first, so without a picture both texts fall back to "no reading" instead
// of showing the previous one.
void LearnedTeaching::ReadBothWays() {
    rulesCodes_.clear();
    rulesResult_ = -1;
    learnedReading_ = {};
    if (!HasPicture()) {
        return;
    }
    rulesResult_ = rules_.Recognize(picture_, width_, height_, digitCount_, rulesCodes_);
    learnedReading_ = learned::ReadLearned(set_, picture_, width_, height_);
}

std::string LearnedTeaching::Teach(const std::string& truth) {
    if (!HasPicture()) {
        return "no zone picture has been taken";
    }
    // Teaching works on a copy: if a glyph is refused or the save fails, set_ still matches what
    // was loaded or saved before.
    learned::SampleSet taught = set_;
    const learned::TeachResult result = learned::TeachLearned(taught, picture_, width_, height_, truth);
    if (!result.stored) {
        return result.message;
    }
    // A failure here is not reported by itself; the result of the save below decides.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(setPath_).parent_path(), ignored);
    std::string error = learned::SaveSampleSet(taught, setPath_);
    if (!error.empty()) {
        return error;
    }
    set_ = std::move(taught);
    // The learned reading depends on the set, so the same picture is read again with the new
    // samples.
    ReadBothWays();
    return {};
}

std::string LearnedTeaching::Clear() {
    // A file that does not exist is no error for remove, so clearing twice succeeds. The set in
    // memory is emptied only once the file is gone.
    std::error_code error;
    std::filesystem::remove(setPath_, error);
    if (error) {
        return "cannot remove " + setPath_ + ": " + error.message();
    }
    set_ = {};
    ReadBothWays();
    return {};
}

std::string LearnedTeaching::RulesText() const {
    if (rulesResult_ < 0) {
        return "-";
    }
    // The raw codes are cut to the last digitCount_ digits in a local Reading, so rulesCodes_
    // keeps the whole result.
    Reading reading;
    KeepLastDigits(reading, rulesCodes_, digitCount_);
    return CodesText(std::span<const std::int32_t>(reading.kept.data(), static_cast<std::size_t>(reading.keptCount)));
}

std::string LearnedTeaching::LearnedText() const {
    return learnedReading_.rc < 0 ? "-" : CodesText(learnedReading_.Codes());
}

} // namespace zanto::monitor
