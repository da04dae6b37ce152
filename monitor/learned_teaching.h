// What the teaching dialog works on, without widgets: the zone picture taken last, what the
// rules and the taught set read in it, and the set file that teaching and clearing change.
#pragma once

#include "learned/learned_reader.h"
#include "monitor/monitor_ports.h"
#include "monitor/settings.h"
#include "platform/x11_screen.h"

#include <array>
#include <string>

namespace zanto::monitor {

class LearnedTeaching {
public:
    LearnedTeaching(std::string setPath, Recognizer& rules);

    // Reads the set file; a missing file is an empty set. Returns why the file was refused
    // (the set is then empty and a teaching replaces the file), empty when it was read.
    std::string Load();

    // Captures the zone of `settings` now and takes it enlarged, as monitoring would.
    // Returns the error, empty when the picture was taken.
    std::string CaptureZone(platform::ScreenSource& screen, const SetteiData& settings);

    // Takes an enlarged zone picture and reads it both ways.
    void SetPicture(RgbRows picture, int width, int height, int digitCount);

    // Adds the picture's glyphs labelled by `truth` and saves the set. Returns the error,
    // empty when the set was taught and saved.
    std::string Teach(const std::string& truth);
    // Empties the set and removes its file. Returns the error, empty on success.
    std::string Clear();

    const std::string& setPath() const { return setPath_; }
    const learned::SampleSet& set() const { return set_; }
    std::array<int, 10> Counts() const { return learned::SamplesPerDigit(set_); }
    bool HasPicture() const { return width_ > 0; }
    const RgbRows& picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const learned::LearnedReading& learnedReading() const { return learnedReading_; }
    // The readings as text, a digit per code and "?" for one that is not a digit;
    // "-" when nothing was read.
    std::string RulesText() const;
    std::string LearnedText() const;

private:
    void ReadBothWays();

    std::string setPath_;
    Recognizer& rules_;
    learned::SampleSet set_;
    RgbRows picture_;
    int width_ = 0;
    int height_ = 0;
    int digitCount_ = 4;
    int rulesResult_ = -1;
    std::vector<std::int32_t> rulesCodes_;
    learned::LearnedReading learnedReading_;
};

} // namespace zanto::monitor
