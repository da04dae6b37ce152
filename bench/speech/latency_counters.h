// The figures of a set of latencies, as counters of the benchmark that measured them.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace zanto::testing {

inline void SetLatencyCounters(benchmark::State& state, std::vector<double> latencies) {
    if (latencies.empty()) {
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10];
    state.counters["min_ms"] = latencies.front();
    state.counters["max_ms"] = latencies.back();
    state.counters["count"] = static_cast<double>(latencies.size());
}

} // namespace zanto::testing
