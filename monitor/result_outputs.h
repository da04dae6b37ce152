// The two silent outputs of a reading: the CSV data file and the shared text block,
// both fed from one three-line history that the main view keeps across runs.
#pragma once

#include "monitor/csv_result.h"
#include "monitor/output_area.h"
#include "monitor/reading.h"
#include "monitor/result_history.h"
#include "platform/local_time.h"

#include <ctime>
#include <functional>
#include <string>

namespace zanto::monitor {

// The local time at which a result line is built.
using LocalClock = std::function<std::tm()>;

class ResultOutputs {
public:
    explicit ResultOutputs(std::string csvPath, LocalClock clock = platform::LocalTimeNow);

    // The shared block; available only after a successful create.
    bool CreateOutputArea(const std::string& name = kOutputAreaName, std::string* error = nullptr);
    void ReleaseOutputArea();
    bool OutputAreaAvailable() const { return area_.Available(); }

    // Builds the result line of `reading` at the current local time and pushes it into
    // the history.
    void AppendResultLine(const Reading& reading);
    void ClearResultHistory() { history_.Clear(); }
    const ResultHistory& History() const { return history_; }

    // Pushes the line, then rewrites the CSV file with the history. A file that cannot
    // be written is skipped (false); the history has advanced anyway.
    bool WriteCsvResult(const Reading& reading);
    // Pushes the line, then copies the history's text into the shared block. False
    // when the block is not available (the history has advanced anyway).
    bool WriteOutputArea(const Reading& reading);

    // Removes an old CSV file at the start of a CSV run. False, with a message for the
    // user, when it is in the way and cannot be removed: the run must not start.
    bool DeleteCsvFile(std::string* message = nullptr) const { return RemoveCsvFile(csvPath_, message); }

private:
    std::string csvPath_;
    LocalClock clock_;
    ResultHistory history_;
    OutputArea area_;
};

} // namespace zanto::monitor
