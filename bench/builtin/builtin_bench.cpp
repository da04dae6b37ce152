// Time of one reading of an enlarged zone picture by the rule engine and by the built-in
// reader side by side on the same pictures, and the built-in reader's start-up (loading and
// checking its weights).
#include "bench/rule_engine_bench.h"
#include "builtin/builtin_reader.h"
#include "tools/zanto-read/zone_rgb.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace zanto;

using Zone = tools::ZoneRgb;

const std::string weightsPath = std::string(ZANTO_SOURCE_DIR) + "/builtin/zanto-reader.weights";

// A picture enlarged as the monitor enlarges its zone.
Zone EnlargedZone(const std::string& path) {
    std::string error;
    return tools::LoadZoneRgb(std::string(ZANTO_SOURCE_DIR) + "/" + path, true, error).value_or(Zone{});
}

void RuleEngine(benchmark::State& state, const std::string& path) {
    bench::RuleEngineOn(state, EnlargedZone(path));
}

void BuiltinReader(benchmark::State& state, const std::string& path) {
    const Zone zone = EnlargedZone(path);
    std::string error;
    const auto model = builtin::LoadBuiltinModel(weightsPath, error);
    if (zone.rows.empty() || !model) {
        state.SkipWithError("missing fixture or weights");
        return;
    }
    std::size_t glyphs = 0;
    for (auto _ : state) {
        const builtin::BuiltinReading reading = builtin::ReadBuiltin(*model, zone.rows, zone.width, zone.height);
        glyphs = reading.glyphs.size();
        benchmark::DoNotOptimize(glyphs);
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}

void BuiltinStartUp(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        const auto model = builtin::LoadBuiltinModel(weightsPath, error);
        benchmark::DoNotOptimize(model.has_value());
    }
}

#define SIDE_BY_SIDE(name, path)                                                                                       \
    BENCHMARK_CAPTURE(RuleEngine, name, std::string(path))->Unit(benchmark::kMicrosecond);                             \
    BENCHMARK_CAPTURE(BuiltinReader, name, std::string(path))->Unit(benchmark::kMicrosecond)

} // namespace

// Zones of 12, 16 and 24 pixels (enlarged four, four and three times), a terminal font, a
// bitmap font and seven-segment digits.
SIDE_BY_SIDE(dejavusans_12, "tests/tools/fixtures/numbers/1089_dejavusans_12_dark.bmp");
SIDE_BY_SIDE(liberationsans_16, "tests/tools/fixtures/numbers/1089_liberationsans_16_dark.bmp");
SIDE_BY_SIDE(dejavumono_24, "tests/tools/fixtures/numbers/1089_dejavumono_24_bright.bmp");
SIDE_BY_SIDE(dejavumono_18_terminal, "tests/builtin/fixtures/1010_dejavu-sans-mono-18-terminal.bmp");
SIDE_BY_SIDE(misc_fixed_9x15, "tests/builtin/fixtures/1234_misc-fixed-9x15.bmp");
SIDE_BY_SIDE(dseg7_24, "tests/builtin/fixtures/7105_dseg7-24.bmp");
BENCHMARK(BuiltinStartUp)->Unit(benchmark::kMillisecond);
