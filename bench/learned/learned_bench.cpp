// Time of one reading of an enlarged zone picture: the rule engine and the learned reader
// side by side on the same pictures, the learned set taught from the other numbers of the zone.
#include "engine/engine.h"
#include "learned/learned_reader.h"
#include "tools/zanto-read/zone_rgb.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace zanto;

using Zone = tools::ZoneRgb;

// The rendered number picture enlarged as the monitor enlarges its zone.
Zone EnlargedZone(const std::string& fixture) {
    std::string error;
    return tools::LoadZoneRgb(std::string(ZANTO_SOURCE_DIR) + "/tests/tools/fixtures/numbers/" + fixture, true, error)
        .value_or(Zone{});
}

// A set taught from the zone's four numbers, which hold every digit between them.
learned::SampleSet TaughtSet(const std::string& zoneName) {
    learned::SampleSet set;
    for (const char* number : {"345", "1089", "2760", "72"}) {
        const Zone zone = EnlargedZone(std::string(number) + "_" + zoneName + ".bmp");
        learned::TeachLearned(set, zone.rows, zone.width, zone.height, number);
    }
    return set;
}

void RuleEngine(benchmark::State& state, const std::string& zoneName) {
    const Zone zone = EnlargedZone("1089_" + zoneName + ".bmp");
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

void LearnedReader(benchmark::State& state, const std::string& zoneName) {
    const Zone zone = EnlargedZone("1089_" + zoneName + ".bmp");
    const learned::SampleSet set = TaughtSet(zoneName);
    if (zone.rows.empty() || set.samples.empty()) {
        state.SkipWithError("missing fixture");
        return;
    }
    std::size_t glyphs = 0;
    for (auto _ : state) {
        const learned::LearnedReading reading = learned::ReadLearned(set, zone.rows, zone.width, zone.height);
        glyphs = reading.glyphs.size();
        benchmark::DoNotOptimize(glyphs);
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["samples"] = static_cast<double>(set.samples.size());
}

} // namespace

// Zones of 12, 16 and 24 pixels: enlarged four, four and three times.
BENCHMARK_CAPTURE(RuleEngine, dejavusans_12, std::string("dejavusans_12_dark"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LearnedReader, dejavusans_12, std::string("dejavusans_12_dark"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RuleEngine, liberationsans_16, std::string("liberationsans_16_dark"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LearnedReader, liberationsans_16, std::string("liberationsans_16_dark"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RuleEngine, dejavumono_24_bright, std::string("dejavumono_24_bright"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LearnedReader, dejavumono_24_bright, std::string("dejavumono_24_bright"))
    ->Unit(benchmark::kMicrosecond);
