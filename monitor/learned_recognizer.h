// The monitor's reader: the rule engine, or the learned reader with a taught sample set when
// the user chose it. Which one reads is asked by the main view, which says so.
#pragma once

#include "learned/sample_set.h"
#include "monitor/monitor_ports.h"

#include <optional>

namespace zanto::monitor {

class ChosenRecognizer final : public Recognizer {
public:
    explicit ChosenRecognizer(Recognizer& rules) : rules_(rules) {}

    // Reads with `set` from now on; without one, with the rules again.
    void UseLearned(std::optional<learned::SampleSet> set) { set_ = std::move(set); }
    bool UsingLearned() const { return set_.has_value(); }

    int Recognize(const RgbRows& picture, int width, int height, int digitCount,
                  std::vector<std::int32_t>& codes) override;

private:
    Recognizer& rules_;
    std::optional<learned::SampleSet> set_;
};

} // namespace zanto::monitor
