// From a number appended to the channel (PntWr advancing) to the companion's first sound,
// end to end: the real ZantoCall, started hidden as Zanto starts it, plays into the null
// sink of scripts/session.sh, whose monitor is recorded here. With the wake Zanto sends
// after each append, and without it (the companion's poll alone), in one run.
// Run: scripts/session.sh -- build/bin/speech_wake_bench
#include "latency_counters.h"
#include "speech/companion_control.h"
#include "speech/speech_channel.h"
#include "speech/voice_files.h"
#include "tests/support/companion_test_session.h"
#include "tests/support/tone_recording.h"
#include "timed_recorder.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace zanto;
using namespace zanto::testing;

namespace {

constexpr int kReadings = 40;
// The recording's clock is known to a few milliseconds: a sound found this much before its
// append is still its own (the next of its pitch is a second later).
constexpr double kToleranceMs = 30;
constexpr int kToneA = 500;
constexpr int kToneB = 900;
constexpr int kFiller = 300;

// Appends `number` as Zanto does and waits until the companion has read it.
bool Read(ChannelOwner& owner, int number, bool wake) {
    owner.channel().AppendNumber(number);
    if (wake) {
        speech::WakeCompanion(&owner.channel());
    }
    const int slot = owner.NewestSlot();
    return WaitUntil([&] { return owner.block().Ring[slot].RdF == speech::kRdCompleted; }, 20000);
}

// A hidden companion, started as Zanto starts it, over a voice set in `dir`.
bool StartCompanion(ChannelOwner& owner, const std::string& dir) {
    if (dir.empty() || !MakeToneVoiceSet(dir, kFiller, {{1, kToneA}, {2, kToneB}})) {
        return false;
    }
    speech::ScanWavDir(dir, &owner.channel());
    speech::CompanionMessage failure;
    if (!speech::LaunchCompanion(&owner.channel(), false, ZANTO_BIN_DIR, &failure) || !owner.WaitAttached()) {
        return false;
    }
    owner.channel().BeginMonitoring();
    return true;
}

void BM_AppendToFirstSound(benchmark::State& state) {
    const bool wake = state.range(0) != 0;
    CompanionTestApp();
    if (!std::getenv("PULSE_SERVER") || !std::getenv("DISPLAY")) {
        state.SkipWithError("run under scripts/session.sh");
        return;
    }
    TempDir dir;
    ChannelOwner owner;
    QElapsedTimer clock;
    clock.start();
    TimedRecorder recorder([&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; });
    if (!recorder.Started() || !StartCompanion(owner, dir.path())) {
        state.SkipWithError("the companion or the recorder did not start");
        return;
    }
    // The first reading wakes the idle sink.
    Read(owner, 2, wake);
    std::vector<std::pair<double, int>> appended; // when, which tone
    for (auto _ : state) {
        for (int i = 0; i < kReadings; ++i) {
            // Appends fall at every phase of the companion's 200 ms poll.
            WaitUntil([] { return false; }, 100 + (i * 37) % 200);
            const int number = 1 + i % 2;
            appended.emplace_back(static_cast<double>(clock.nsecsElapsed()) / 1e6, number == 1 ? kToneA : kToneB);
            if (!Read(owner, number, wake)) {
                state.SkipWithError("a reading was not completed");
                return;
            }
        }
    }
    WaitUntil([] { return false; }, 300);
    const std::vector<ToneRun> sounds = Sounds(ToneRuns(recorder.samples(), {kFiller, kToneA, kToneB}));
    std::vector<double> latencies;
    for (const auto& [at, hz] : appended) {
        const auto first = std::find_if(sounds.begin(), sounds.end(), [&, at = at, hz = hz](const ToneRun& run) {
            return run.hz == hz && recorder.SampleMs(recorder.OnsetSample(run.start)) > at - kToleranceMs;
        });
        if (first != sounds.end()) {
            latencies.push_back(recorder.SampleMs(recorder.OnsetSample(first->start)) - at);
        }
    }
    if (latencies.size() != appended.size()) {
        state.SkipWithError("some readings were not heard");
        return;
    }
    SetLatencyCounters(state, std::move(latencies));
}
BENCHMARK(BM_AppendToFirstSound)->ArgName("wake")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
