// Text of the debug log's lines.
#include "offline/debug_lines.h"

#include <cstdio>

namespace zanto::offline {

// Formats recognition results as log text. RunLine returns its summary line and leaves storing it
// to the caller, while AppendStageLines writes straight into the log it is given, a summary first
// and then the boxes in order.
std::string RunLine(const std::string& title, std::int32_t rc, std::span<const std::int32_t> codes,
                    std::int32_t value) {
    std::string line = title + "  rtn=" + std::to_string(rc) + "  codes=";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        line += (i == 0 ? "" : " ") + std::to_string(codes[i]);
    }
    if (value >= 0) {
        line += "  number=" + std::to_string(value);
    }
    return line;
}

void AppendStageLines(DebugLog& log, const engine::StageResults& s) {
    // One buffer serves all the lines; snprintf cuts a longer text to 255 characters instead of
    // writing past the end.
    char line[256];
    std::snprintf(line, sizeof line,
                  "  stage=%d  size=%dx%d  channel=%d  polarity=%d  ink=%d  font=%d  band=%d-%d  stroke=%d",
                  static_cast<int>(s.stageReached), s.width, s.height, s.channel, s.polarity, s.inkThreshold,
                  s.fontThreshold, s.bandTop, s.bandBottom, s.strokeWidth);
    log.Append(line);
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
        const engine::BoxResult& box = s.boxes[i];
        // Boxes are numbered from 0, matching their index in the results.
        std::snprintf(line, sizeof line, "  box[%zu]  x=%d-%d  y=%d-%d  first=%d  code=%d", i, box.x0, box.x1, box.top,
                      box.bottom, box.firstDigit, box.code);
        log.Append(line);
    }
}

} // namespace zanto::offline
