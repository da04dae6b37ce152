// The main window's title: the idle, monitoring and error forms, and the heartbeat
// notification that feeds the monitoring form.
#pragma once

#include <QString>

namespace zanto::monitor::ui {

// What the title shows besides the monitor flags.
struct TitleState {
    int errorShown = 0;
    int activityMark = 0;
    int phase = 0;
    int titleValue = -1; // -1 = no value yet
};

// The heartbeat argument: mark in bits 0..3, phase in bits 4..7, the value above them
// (an arithmetic shift, so -1 arrives as -1).
void ApplyHeartbeat(TitleState& state, int argument);

QString FormatTitle(const TitleState& state, bool monitoring, bool testing);

} // namespace zanto::monitor::ui
