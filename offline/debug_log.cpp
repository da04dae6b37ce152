// Storage and text forms of the debug log.
#include "offline/debug_log.h"

#include <algorithm>
#include <cstdio>

namespace zanto::offline {

// Keeps all lines in one string without separators and remembers where each begins; a line's end
// is the next line's start. Append is the only writer, and the window and file texts are rebuilt
// from Line on demand, adding CR LF there. The byte and line capacities are counters for the
// caption and do not reserve memory.
bool DebugLog::Append(std::string_view line) {
    // Summed in 64 bits so that a huge line cannot wrap round and slip under the ceiling. Both
    // ceilings are tested before anything changes, so a refused line leaves the log as it was.
    const std::int64_t bytesNeeded = static_cast<std::int64_t>(text_.size()) + static_cast<std::int64_t>(line.size());
    if (bytesNeeded > kDebugByteCeiling || lineCount() >= kDebugLineCeiling) {
        return false;
    }
    // Loops because one line may need several blocks: 70000 bytes in an empty log raise the
    // capacity to 131072.
    while (bytesNeeded > byteCapacity_) {
        byteCapacity_ += kDebugByteBlock;
    }
    if (lineCount() >= lineCapacity_) {
        lineCapacity_ += kDebugLineBlock;
    }
    // The start has to be recorded before the text is appended, while the used size still points
    // at the new line.
    lineStart_.push_back(usedBytes());
    text_.append(line);
    return true;
}

std::string_view DebugLog::Line(std::int32_t index) const {
    const auto i = static_cast<std::size_t>(index);
    // An index out of range throws here; a negative one becomes a huge unsigned value and throws
    // too.
    const std::size_t begin = static_cast<std::size_t>(lineStart_.at(i));
    const std::size_t end = i + 1 < lineStart_.size() ? static_cast<std::size_t>(lineStart_[i + 1]) : text_.size();
    return std::string_view(text_).substr(begin, end - begin);
}

DebugLog& ProgramDebugLog() {
    static DebugLog log;
    return log;
}

std::string DebugCaption(const DebugLog& log) {
    char caption[128];
    std::snprintf(caption, sizeof caption, "デバッグ結果( %d/%d Bytes %d/%d Lines)", log.usedBytes(),
                  log.byteCapacity(), log.lineCount(), log.lineCapacity());
    return caption;
}

std::int32_t DebugTextLimit(const DebugLog& log, std::int32_t currentLimit) {
    const std::int32_t needed = log.usedBytes() + 2 * log.lineCount();
    if (currentLimit >= needed) {
        return currentLimit;
    }
    // Leaves more than 10000 bytes of room, so the limit need not rise at each refresh: a need of
    // 25000 gives 40000.
    return needed / 10000 * 10000 + 20000;
}

std::string DebugWindowText(const DebugLog& log, std::int32_t limit) {
    std::string text;
    for (std::int32_t i = 0; i < log.lineCount(); ++i) {
        const std::string_view line = log.Line(i);
        // Stops at the first line that does not fit, even if a later one would, so the text has no
        // gaps.
        if (static_cast<std::int64_t>(text.size() + line.size() + 2) > limit) {
            break;
        }
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

std::string DebugFileBytes(const DebugLog& log) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(log.usedBytes() + 2 * log.lineCount()));
    for (std::int32_t i = 0; i < log.lineCount(); ++i) {
        // Works on a copy, as Line returns a view into the log itself.
        std::string line(log.Line(i));
        std::replace(line.begin(), line.end(), '\0', ' ');
        bytes.append(line);
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace zanto::offline
