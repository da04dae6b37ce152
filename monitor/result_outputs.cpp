/*
 * Sends a reading to either the CSV file or the shared block. Both writers first push a new line
 * into the common history and then hand on its whole text, so calling both for one reading adds
 * two lines.
 */
#include "monitor/result_outputs.h"

namespace zanto::monitor {

ResultOutputs::ResultOutputs(std::string csvPath, LocalClock clock)
    : csvPath_(std::move(csvPath)), clock_(std::move(clock)) {}

bool ResultOutputs::CreateOutputArea(const std::string& name, std::string* error) {
    return area_.Create(name, error);
}

void ResultOutputs::ReleaseOutputArea() {
    area_.Release();
}

void ResultOutputs::AppendResultLine(const Reading& reading) {
    history_.Push(FormatResultLine(clock_(), reading));
}

bool ResultOutputs::WriteCsvResult(const Reading& reading) {
    AppendResultLine(reading);
    return RewriteCsvFile(csvPath_, history_.Text());
}

bool ResultOutputs::WriteOutputArea(const Reading& reading) {
    AppendResultLine(reading);
    return area_.Write(history_.Text());
}

} // namespace zanto::monitor
