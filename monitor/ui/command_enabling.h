// When the main window's commands are offered, from the monitor flags and the Z-order setting.
#pragma once

namespace zanto::monitor::ui {

struct MonitorFlags {
    bool monitoring = false;
    bool testing = false;
};

// Monitor test, monitor start and the two zone picks: only while idle.
inline bool IdleCommandEnabled(MonitorFlags flags) {
    return !flags.monitoring && !flags.testing;
}

// Monitor stop: only while monitoring.
inline bool StopCommandEnabled(MonitorFlags flags) {
    return flags.monitoring;
}

// "Topmost" is offered while the setting is not 1, "normal" only while it is 1.
inline bool TopmostCommandEnabled(int topmost) {
    return topmost != 1;
}
inline bool NormalOrderCommandEnabled(int topmost) {
    return topmost == 1;
}

} // namespace zanto::monitor::ui
