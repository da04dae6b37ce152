// Ids of the menu commands handled by the windows themselves (the monitor commands and
// the notifications are in monitor/command_ids.h).
#pragma once

namespace zanto::monitor {

inline constexpr int kCmdZonePick = 138;
inline constexpr int kCmdZoneGuide = 150;
inline constexpr int kCmdZoneAdjust = 153;
inline constexpr int kCmdWavPathSearch = 157;
inline constexpr int kCmdWavPlayTest = 158;
inline constexpr int kCmdWavListCheck = 159;
inline constexpr int kCmdVersionCheck = 175;
inline constexpr int kCmdResetSettings = 186;
inline constexpr int kCmdMonitorConditions = 187;
inline constexpr int kCmdTopmost = 218;
inline constexpr int kCmdNormalZOrder = 219;
inline constexpr int kCmdLearnedReading = 32801;
// 設定 → 読取り方式: the reader monitoring uses.
inline constexpr int kCmdReaderBuiltin = 32802;
inline constexpr int kCmdReaderLearned = 32803;
inline constexpr int kCmdReaderRules = 32804;
inline constexpr int kCmdAppExit = 57665;

} // namespace zanto::monitor
