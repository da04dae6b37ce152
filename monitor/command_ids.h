// Command, notification and timer ids of the monitoring program's windows. Notifications are
// delivered synchronously by a direct call to the receiving window's notify(id, arg).
#pragma once

namespace zanto::monitor {

// Commands of the main view's monitor menu.
inline constexpr int kCmdMonitorTest = 207;
inline constexpr int kCmdMonitorStart = 210;
inline constexpr int kCmdMonitorStop = 211;

// Notifications that the main view sends to the main window.
inline constexpr int kNotifyRefreshTitle = 212;     // argument 0
inline constexpr int kNotifyIconize = 213;          // argument 0
inline constexpr int kNotifyRestoreNormal = 214;    // accepted, not sent by the monitor
inline constexpr int kNotifyMonitorHeartbeat = 215; // titleToggle + 16 * phase + 256 * value
inline constexpr int kNotifyMonitorError = 216;
inline constexpr int kNotifyMonitorErrorClear = 217;

// Phases carried by the heartbeat.
inline constexpr int kHeartbeatPhaseTickEnd = 1;
inline constexpr int kHeartbeatPhaseOutput = 2;

// Notifications that the main window sends to the views.
inline constexpr int kNotifySizeChanged = 154;
inline constexpr int kNotifyStopMonitor = 155;
inline constexpr int kNotifyRepaint = 156;

// Timers of the main view, one single-shot timer each.
inline constexpr int kTimerSamplingWait = 134;
inline constexpr int kTimerMonitorTick = 135;

// The heartbeat argument of notification 215.
constexpr int HeartbeatArgument(int titleToggle, int phase, int value) {
    return titleToggle + 16 * phase + 256 * value;
}

} // namespace zanto::monitor
