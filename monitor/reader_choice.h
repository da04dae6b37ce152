// The reader choice, kept in zanto.conf beside the settings record: which reader monitoring
// uses (the built-in reader, a taught sample set or the rules), and which set file.
#pragma once

#include "learned/sample_set.h"
#include "monitor/settings.h"

#include <optional>
#include <string>

namespace zanto::monitor {

enum class ReaderKind { Builtin, Learned, Rules };

struct ReaderChoice {
    ReaderKind reader = ReaderKind::Builtin;
    std::string setPath;
};

// A configuration that has made no choice reads with the built-in reader; one written before
// there was a choice of three and that says "learned/use=true" reads with its set.
ReaderChoice ReadReaderChoice();
void WriteReaderChoice(const ReaderChoice& choice);

// The set that monitoring reads with: none unless the taught set is chosen, or when the set
// file is missing or refused (`error` then says why; a missing file is no error).
std::optional<learned::SampleSet> LoadChosenSet(const ReaderChoice& choice, std::string& error);

// The set file of the settings' zone: one per zone rectangle, in the user's data folder.
std::string ZoneSetPath(const SetteiData& settings);

} // namespace zanto::monitor
