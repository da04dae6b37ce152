// The reader choice, kept in zanto.conf beside the settings record: whether monitoring reads
// with a taught sample set, and which set file.
#pragma once

#include "learned/sample_set.h"
#include "monitor/settings.h"

#include <optional>
#include <string>

namespace zanto::monitor {

struct LearnedChoice {
    bool useLearned = false;
    std::string setPath;
};

LearnedChoice ReadLearnedChoice();
void WriteLearnedChoice(const LearnedChoice& choice);

// The set that monitoring reads with: none when the rules are chosen, or when the set file
// is missing or refused (`error` then says why; a missing file is no error).
std::optional<learned::SampleSet> LoadChosenSet(const LearnedChoice& choice, std::string& error);

// The set file of the settings' zone: one per zone rectangle, in the user's data folder.
std::string ZoneSetPath(const SetteiData& settings);

} // namespace zanto::monitor
