// The tests' way into the monitor cycle's ticks: one tick at a time, when the test says.
#pragma once

#include "monitor/monitor_cycle.h"

namespace zanto::monitor {

class MonitorCycleTicks {
public:
    // Runs one tick now, as timer 135 would.
    static void Run(MonitorCycle& cycle) { cycle.MonitorTick(); }
};

} // namespace zanto::monitor
