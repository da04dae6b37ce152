// Keys "learned/use" and "learned/set" of zanto.conf.
#include "monitor/learned_choice.h"

#include "learned/sample_set_file.h"
#include "monitor/app_config.h"

namespace zanto::monitor {

// Keeps the reader choice in the application's config and turns it into a loaded sample set.
// ReadLearnedChoice yields false and an empty path when the keys are absent, and
// WriteLearnedChoice writes the same two keys. LoadChosenSet takes such a choice and opens the
// file only if it is switched on and has a path.
LearnedChoice ReadLearnedChoice() {
    const auto config = OpenAppConfig();
    LearnedChoice choice;
    choice.useLearned = config->value(QStringLiteral("learned/use"), false).toBool();
    choice.setPath = config->value(QStringLiteral("learned/set")).toString().toStdString();
    return choice;
}

void WriteLearnedChoice(const LearnedChoice& choice) {
    const auto config = OpenAppConfig();
    config->setValue(QStringLiteral("learned/use"), choice.useLearned);
    config->setValue(QStringLiteral("learned/set"), QString::fromStdString(choice.setPath));
    config->sync();
}

std::optional<learned::SampleSet> LoadChosenSet(const LearnedChoice& choice, std::string& error) {
    error.clear();
    if (!choice.useLearned || choice.setPath.empty()) {
        return std::nullopt;
    }
    learned::SampleSetLoad load = learned::LoadSampleSet(choice.setPath);
    if (!load.set && !load.missing) {
        error = load.error;
    }
    return std::move(load.set);
}

std::string ZoneSetPath(const SetteiData& settings) {
    // Zone edges are inclusive, hence the + 1: left 10, top 20, right 109, bottom 49 gives
    // zone_10_20_100x30.zls.
    return (UserDataDir() + QString::asprintf("/learned/zone_%d_%d_%dx%d.zls", settings.zoneLeft, settings.zoneTop,
                                              settings.zoneRight - settings.zoneLeft + 1,
                                              settings.zoneBottom - settings.zoneTop + 1))
        .toStdString();
}

} // namespace zanto::monitor
