// The monitor's reader: the one the user chose when it can read, else the rules. Which one
// reads, and why it is not the chosen one, is asked by the main view, which says so.
#pragma once

#include "builtin/builtin_reader.h"
#include "learned/sample_set.h"
#include "monitor/monitor_ports.h"
#include "monitor/reader_choice.h"

#include <optional>
#include <string>

namespace zanto::monitor {

// The reader that reads, and why it is not the chosen one (empty when it is).
struct ReaderStatus {
    ReaderKind reading = ReaderKind::Rules;
    std::string fallbackReason;
};

// The main view's line: "読取り: 内蔵", "読取り: 学習データ", "読取り: 規則", with the reason
// in brackets when the chosen reader cannot read.
std::string ReaderStatusText(const ReaderStatus& status);

class ChosenRecognizer final : public Recognizer {
public:
    explicit ChosenRecognizer(Recognizer& rules) : rules_(rules) {}

    // The built-in reader's weights, loaded once (they outlive this object), or none and why.
    void UseBuiltin(const builtin::BuiltinModel* model, const std::string& missingReason);
    // Reads as `chosen` from now on. `set` is the taught set when it loaded, `setError` why it
    // was refused. A taught set chosen but missing or refused leaves the reading to the
    // built-in reader when it has its weights.
    void Choose(ReaderKind chosen, std::optional<learned::SampleSet> set, const std::string& setError = {});
    const ReaderStatus& Status() const { return status_; }

    int Recognize(const RgbRows& picture, int width, int height, int digitCount,
                  std::vector<std::int32_t>& codes) override;

private:
    Recognizer& rules_;
    const builtin::BuiltinModel* model_ = nullptr;
    std::string modelMissing_;
    std::optional<learned::SampleSet> set_;
    ReaderStatus status_;
};

} // namespace zanto::monitor
