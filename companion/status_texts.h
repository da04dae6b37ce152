// The value texts of the companion's status window, formed from the channel.
#pragma once

#include "speech/speech_channel.h"

#include <cstdint>
#include <string>

namespace zanto::companion {

inline constexpr int kHistoryLines = 11;
inline constexpr std::size_t kMaxHistoryBytes = 255; // as CP932 bytes

// UTF-8 texts, one per value control of the status window.
struct StatusTexts {
    std::string onMonitF;
    std::string wrCnt;
    std::string pntWr;
    std::string pntRd;
    std::string stbyF;
    std::string history;   // header and the eleven newest slots, oldest first, CR LF lines
    std::string newestRdF; // RdF of the newest slot
    std::string lastSpoken;
    std::string address; // where the channel is mapped in this process
    std::string tickCount;
    std::string errCnt;
    std::string errMsg;
};

// All texts empty when `channel` is null (no channel attached).
StatusTexts FormatStatus(const speech::SpeechChannel* channel, std::int32_t lastSpoken, std::int32_t tickCount);

// The ring history: " Pnt  Su  Rd  時刻" and one "%4d %4d %2d %s" line per slot from
// pntWr - 11 to pntWr - 1, cut to kMaxHistoryBytes CP932 bytes. "-" for a write pointer
// outside the ring. `pntWr` is the caller's copy of the channel's write pointer.
std::string FormatHistory(const speech::SpeechChannel& channel, std::int32_t pntWr);

} // namespace zanto::companion
