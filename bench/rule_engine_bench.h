// The rule engine's reading of one enlarged zone picture, the yardstick the other readers'
// benchmarks run beside.
#pragma once

#include "engine/engine.h"
#include "tools/zanto-read/zone_rgb.h"

#include <benchmark/benchmark.h>

namespace zanto::bench {

inline void RuleEngineOn(benchmark::State& state, const tools::ZoneRgb& zone) {
    if (zone.rows.empty()) {
        state.SkipWithError("missing fixture");
        return;
    }
    std::int32_t rc = 0;
    for (auto _ : state) {
        engine::SetImageSize(zone.width, zone.height);
        engine::AllocPixels(zone.width, zone.height);
        rc = engine::RecognizeRaw(zone.rows, 4);
        benchmark::DoNotOptimize(rc);
    }
    state.counters["rc"] = rc;
}

} // namespace zanto::bench
