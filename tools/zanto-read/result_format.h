// The two forms zanto-read prints a file's result in: a line of text or a JSON object.
#pragma once

#include "file_recognition.h"

#include <string>

namespace zanto::tools {

// "<path>: rc 0  codes 3 4 5  number 345"; "(unreadable)" follows a number with a
// non-digit among its codes.
std::string FormatTextLine(const std::string& path, const FileRecognition& result);

// The text line of a reader other than the engine, from its return code and codes: the last
// `digitCount` codes kept and decoded as the monitor does.
std::string FormatReaderLine(const std::string& path, std::int32_t rc, const std::vector<std::int32_t>& codes,
                             int digitCount);

// Numbers as a JSON array: [1,2,3].
std::string JsonArray(const std::vector<std::int32_t>& values);

// One line of JSON with the keys rc, channel, polarity, inkThreshold, fontThreshold, bandTop,
// bandBottom, strokeWidth, segments, candidates, boxes and digits; the keys of stages
// the run did not reach are left out.
std::string FormatJson(const FileRecognition& result);

} // namespace zanto::tools
