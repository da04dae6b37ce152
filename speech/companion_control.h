// Zanto's side of the companion ZantoCall: starting it for a voice run, asking every
// companion to close, and noticing that it failed.
#pragma once

#include "platform/process_spawn.h"
#include "speech/speech_channel.h"

#include <string>

namespace zanto::speech {

inline constexpr const char* kCompanionTitle = "Zanto－数字読上げソフト";
inline constexpr const char* kCompanionProgram = "ZantoCall";

// A message box for the user: text and caption (UTF-8).
struct CompanionMessage {
    std::string text;
    std::string caption;
};

// Makes sure a companion will read the ring: nothing to do when one is attached (CallWnd
// names a live companion window); otherwise left-over companions are closed and a new one
// is started from `programDir` with the words "ZantoCall 1" (shown) or "ZantoCall 0"
// (hidden), "ZantoCall.exe 1" or "ZantoCall.exe 0" on Windows. It attaches on its own later; `started`, when given,
// then tells whether the new one has ended (left empty when none was started). False, with the message for the user in
// `failure`, when it cannot be started.
bool LaunchCompanion(MonitorChannel* channel, bool visible, const std::string& programDir, CompanionMessage* failure,
                     platform::EndedFlag* started = nullptr);

// The text of a companion that could not be started, or ended before it attached.
inline constexpr const char* kCompanionStartFailed = "ZantoCall.exe の起動に失敗しました。";

// Tells the attached companion that a number was appended, so that it reads it now rather
// than at its next poll. Nothing depends on it arriving: the poll reads the number anyway.
void WakeCompanion(const MonitorChannel* channel);

// Posts a close request to every window titled kCompanionTitle, hidden ones included.
void CloseCompanions();

// The companion steps at the end of every monitoring run, whatever the output: OnMonitF
// = 0, the attached companion asked to close and CallWnd cleared, then every companion
// window asked to close.
void EndCompanionMonitoring(MonitorChannel* channel);

// True when the companion has counted an error since it attached; `errMsg` gets its text.
bool CompanionFailed(const MonitorChannel* channel, std::string* errMsg);

} // namespace zanto::speech
