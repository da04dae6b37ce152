// Time of one reading of an enlarged zone picture: the rule engine and the learned reader
// side by side on the same pictures, the learned set taught from the other numbers of the zone.
#include "bench/rule_engine_bench.h"
#include "learned/learned_reader.h"
#include "tools/zanto-read/zone_rgb.h"

#include <benchmark/benchmark.h>
#include <filesystem>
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

// A zone of fixtures/<name>: ten teaching pictures named by their number and 1089 to read.
std::string TenPictureZone(const std::string& name) {
    return std::string(ZANTO_SOURCE_DIR) + "/bench/learned/fixtures/" + name;
}

Zone EnlargedFile(const std::string& path) {
    std::string error;
    return tools::LoadZoneRgb(path, true, error).value_or(Zone{});
}

learned::SampleSet TaughtFromTen(const std::string& name) {
    learned::SampleSet set;
    for (const auto& entry : std::filesystem::directory_iterator(TenPictureZone(name) + "/teach")) {
        const std::string stem = entry.path().stem().string();
        const Zone zone = EnlargedFile(entry.path().string());
        learned::TeachLearned(set, zone.rows, zone.width, zone.height, stem.substr(0, stem.find('_')));
    }
    return set;
}

void LearnedReaderOn(benchmark::State& state, const Zone& zone, const learned::SampleSet& set) {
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

void RuleEngineTen(benchmark::State& state, const std::string& name) {
    bench::RuleEngineOn(state, EnlargedFile(TenPictureZone(name) + "/test/1089_10.bmp"));
}

void LearnedReaderTen(benchmark::State& state, const std::string& name) {
    LearnedReaderOn(state, EnlargedFile(TenPictureZone(name) + "/test/1089_10.bmp"), TaughtFromTen(name));
}

void RuleEngine(benchmark::State& state, const std::string& zoneName) {
    bench::RuleEngineOn(state, EnlargedZone("1089_" + zoneName + ".bmp"));
}

void LearnedReader(benchmark::State& state, const std::string& zoneName) {
    LearnedReaderOn(state, EnlargedZone("1089_" + zoneName + ".bmp"), TaughtSet(zoneName));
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

// Sets taught from ten pictures of a 12-pixel zone (glyphs that touch) and of a 24-pixel one.
BENCHMARK_CAPTURE(RuleEngineTen, liberationsans_12_ten, std::string("liberationsans_12_dark"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LearnedReaderTen, liberationsans_12_ten, std::string("liberationsans_12_dark"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RuleEngineTen, dejavumono_24_bright_ten, std::string("dejavumono_24_bright"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LearnedReaderTen, dejavumono_24_bright_ten, std::string("dejavumono_24_bright"))
    ->Unit(benchmark::kMicrosecond);
