// From a number changed on the screen to its CSV line, and to its first sound, with the same
// settings but the output: the real Zanto (with its companion for the voice) on the session's
// X server, the null sink recorded.
// Run: scripts/session.sh -- build/bin/speech_reading_latency_bench
#include "latency_counters.h"
#include "monitor/settings.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"
#include "tests/support/zanto_programs.h"
#include "timed_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace zanto;
using namespace zanto::testing;

namespace {

constexpr int kChanges = 16;
// Long enough for the reading of one number to be over before the next change.
constexpr int kChangeEveryMs = 3000;
constexpr int kTone = 700;
// Both are spoken from files of the tone set alone ("1000.WAV" and their last two digits).
const QString kNumbers[] = {QStringLiteral("1089"), QStringLiteral("1045")};

bool WaitFor(const std::function<bool()>& done, int ms) {
    const qint64 until = Now() + ms;
    while (!done()) {
        if (Now() > until) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
    return true;
}

void BM_ChangeOnScreenTo(benchmark::State& state) {
    const auto output = static_cast<std::int32_t>(state.range(0));
    const bool voice = output == monitor::kOutputVoice;
    if (!std::getenv("PULSE_SERVER") || !std::getenv("DISPLAY")) {
        state.SkipWithError("run under scripts/session.sh");
        return;
    }
    TestApp();
    ProgramDir dir;
    NumberDisplay display;
    const std::string voices = dir.File("voices");
    if (!dir.ok() || !QDir().mkpath(QString::fromStdString(voices)) || !MakeToneVoiceSet(voices, kTone, {}) ||
        !display.Start(QPoint(40, 40), kNumbers[1])) {
        state.SkipWithError("the program directory or the number window could not be made");
        return;
    }
    // Both runs alike but for the output, the voice set included.
    monitor::SetteiData settings = dir.Settings(output, display.digits());
    monitor::StorePathField(settings.wavDir, voices);
    TimedRecorder recorder([] { return static_cast<double>(Now()); });
    ZantoRun zanto;
    if (!recorder.Started() || !dir.WriteSettings(settings) || !zanto.Start(dir) || !zanto.Menu(kMenuStart)) {
        state.SkipWithError("Zanto did not start");
        return;
    }
    const auto heardSince = [&](double ms) {
        for (const ToneRun& run : Sounds(ToneRuns(recorder.samples(), {kTone}))) {
            const double at = recorder.SampleMs(recorder.OnsetSample(run.start));
            if (at > ms) {
                return at;
            }
        }
        return -1.0;
    };
    // The first reading, which also wakes the idle sink, is not measured.
    const bool firstRead = voice ? WaitFor([&] { return heardSince(0) >= 0; }, 120000)
                                 : WaitFor([&] { return dir.NewestCsvValue() == kNumbers[1].toInt(); }, 120000);
    if (!firstRead) {
        state.SkipWithError("the first number was not read");
        return;
    }
    WaitFor([] { return false; }, kChangeEveryMs);
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            const QString& number = kNumbers[i % 2];
            if (!display.Show(number)) {
                state.SkipWithError("the number window did not change");
                return;
            }
            const auto changed = static_cast<double>(display.paintedAt());
            if (!voice && WaitFor([&] { return dir.NewestCsvValue() == number.toInt(); }, 20000)) {
                latencies.push_back(static_cast<double>(Now()) - changed);
            }
            WaitFor([] { return false; }, static_cast<int>(changed + kChangeEveryMs - static_cast<double>(Now())));
            if (voice && heardSince(changed) >= 0) {
                latencies.push_back(heardSince(changed) - changed);
            }
        }
    }
    zanto.Menu(kMenuStop);
    zanto.WaitTitle([](const QString& title) { return title == QLatin1String(kIdleTitle); }, 30000);
    zanto.RequestClose();
    zanto.WaitForExit(30000);
    if (latencies.size() != kChanges) {
        state.SkipWithError("some changes were not read");
        return;
    }
    SetLatencyCounters(state, std::move(latencies));
}
BENCHMARK(BM_ChangeOnScreenTo)
    ->ArgName("output")
    ->Arg(monitor::kOutputCsv)
    ->Arg(monitor::kOutputVoice)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
