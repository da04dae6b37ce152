// One 300 x 200 capture of the root window: MIT-SHM against plain XGetImage.
#include "platform/x11_screen.h"

#include <benchmark/benchmark.h>

namespace {

void Capture(benchmark::State& state, bool shared) {
    auto screen = zanto::platform::X11Screen::Open();
    if (!screen) {
        state.SkipWithError("no X display (run under scripts/session.sh)");
        return;
    }
    // Only the plain run changes the screen; the shared run keeps whatever Open set up.
    if (!shared) {
        screen->DisableSharedMemory();
    }
    std::vector<std::uint8_t> rows;
    for (auto _ : state) {
        if (screen->CaptureZone(100, 100, 300, 200, rows) != zanto::platform::CaptureStatus::Ok) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("capture failed");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    // Asked of the screen rather than taken from the argument, so a shared run that had no shared
    // memory is labelled XGetImage.
    state.SetLabel(screen->UsesSharedMemory() ? "XShmGetImage" : "XGetImage");
}

void BM_CaptureShared(benchmark::State& state) {
    Capture(state, true);
}
void BM_CaptureGetImage(benchmark::State& state) {
    Capture(state, false);
}

BENCHMARK(BM_CaptureShared)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureGetImage)->Unit(benchmark::kMicrosecond);

} // namespace
