// The program's debug log: diagnostic lines kept one after the other, shown by the debug
// window and saved from it as a text file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::offline {

class DebugLog {
public:
    // Adds a line (its bytes, no line end). The capacities grow in blocks up to a ceiling;
    // a line that no longer fits is dropped and false returned.
    bool Append(std::string_view line);

    std::int32_t usedBytes() const { return static_cast<std::int32_t>(text_.size()); }
    std::int32_t byteCapacity() const { return byteCapacity_; }
    std::int32_t lineCount() const { return static_cast<std::int32_t>(lineStart_.size()); }
    std::int32_t lineCapacity() const { return lineCapacity_; }
    std::string_view Line(std::int32_t index) const;

private:
    std::string text_;
    std::vector<std::int32_t> lineStart_;
    std::int32_t byteCapacity_ = 0;
    std::int32_t lineCapacity_ = 0;
};

inline constexpr std::int32_t kDebugByteBlock = 65536;
inline constexpr std::int32_t kDebugLineBlock = 1024;
inline constexpr std::int32_t kDebugByteCeiling = 16 << 20;
inline constexpr std::int32_t kDebugLineCeiling = 256 * kDebugLineBlock;

// The one log of the program, empty at start-up.
DebugLog& ProgramDebugLog();

// "デバッグ結果( used/capacity Bytes count/capacity Lines)"
std::string DebugCaption(const DebugLog& log);

// The text limit of the window's edit after a refresh: kept while it holds usedBytes plus
// two line-end bytes per line, else raised to (needed / 10000) * 10000 + 20000.
std::int32_t DebugTextLimit(const DebugLog& log, std::int32_t currentLimit);

// The edit's text: every line followed by CR LF, as long as it fits within `limit` bytes.
std::string DebugWindowText(const DebugLog& log, std::int32_t limit);

// The saved file: every line with each zero byte replaced by a blank, followed by CR LF.
std::string DebugFileBytes(const DebugLog& log);

} // namespace zanto::offline
