// CPU share of a running monitor on a static zone at the default intervals (tick 200 ms,
// 3 re-captures 100 ms apart): the real cycle, this session's capture (X11, or the portal's
// PipeWire stream under scripts/wayland-session.sh) and engine for a few seconds, measured
// from /proc/self/stat (the stream's thread included).
#include "monitor/command_ids.h"
#include "monitor/engine_recognizer.h"
#include "monitor/monitor_cycle.h"
#include "platform/session_screen.h"
#include "tests/support/core_app.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace zanto::monitor;
namespace platform = zanto::platform;

// One object fills six of the cycle's ports. Its answers let monitoring go ahead without a window,
// a voice or a user: preparations succeed, no key is held, and output calls do nothing, so their
// cost stays out of the measured share.
struct SilentPorts : zanto::UserPrompt,
                     MainWindowNotifier,
                     MonitorView,
                     platform::KeyboardState,
                     VoicePort,
                     MonitorTestTools {
    // Answers at once, so a question cannot hold up the run.
    zanto::PromptAnswer Ask(const QString&, const QString&, zanto::PromptButtons) override {
        return zanto::PromptAnswer::No;
    }
    void NotifyMainWindow(int, int) override {}
    void Repaint() override {}
    void RefreshCaption() override {}
    void CloseZoneGuide() override {}
    platform::HeldKeys Held() override { return {}; }
    bool PrepareVoiceStart(bool) override { return true; }
    bool CompanionFailed(QString&) override { return false; }
    void BeginMonitoring() override {}
    void AppendValue(std::int32_t) override {}
    void EndMonitoring() override {}
    bool WavReady() override { return true; }
    void SpeakDigits(std::span<const std::int32_t>, bool, std::int32_t) override {}
    bool AllViewerSlotsInUse() override { return false; }
    bool OpenDebugWindow() override { return true; }
    void RefreshDebugWindow() override {}
    void WriteSampleBitmap(const RgbRows&, int, int) override {}
    void OpenDataFileSearch() override {}
};

// User plus system CPU time of this process in seconds.
double ProcessCpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses and may itself contain spaces or
    // parentheses, so counting starts after the last closing one. The 2 steps over that
    // parenthesis and the space, which leaves field 3 as the first word.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    // Drops the eleven fields 3 to 13; the next two are user and system time, fields 14 and 15.
    for (int i = 3; i < 14; ++i) {
        fields >> skip;
    }
    long user = 0, system = 0;
    fields >> user >> system;
    // Both times are in clock ticks: at 100 ticks a second, 150 ticks are 1.5 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_IdleMonitorCpuShare(benchmark::State& state) {
    zanto::testing::TestCoreApp("idle_cpu_bench");
    auto screen = platform::OpenSessionScreen({});
    if (screen->Prepare() != platform::ScreenAccess::Ready) {
        state.SkipWithError("no readable screen (run under scripts/session.sh or scripts/wayland-session.sh)");
        return;
    }
    QTemporaryDir dir;
    // The CSV file lies in a temporary directory that is removed at the end. The outputs are
    // declared after the directory and so are destroyed before it goes.
    ResultOutputs outputs(dir.filePath("RsltZanto.csv").toStdString());
    SilentPorts ports;
    EngineRecognizer recognizer;
    SetteiData settings{};
    settings.zoneLeft = 100;
    settings.zoneTop = 100;
    settings.zoneRight = 399;
    settings.zoneBottom = 299;
    settings.monitorInterval = 200;
    settings.sampleCount = 3;
    settings.sampleInterval = 100;
    settings.digitCount = 3;
    settings.outputKind = kOutputCsv;
    // The cycle is given plain pointers, so everything it uses is declared before it and outlives
    // it.
    MonitorCycle cycle(
        settings, MonitorPorts{&ports, &ports, &ports, screen.get(), &ports, &ports, &recognizer, &outputs, &ports});
    for (auto _ : state) {
        // Started before the first clock readings, so the work done inside this call is not part
        // of the share.
        cycle.StartCommand();
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(state.range(0)), &loop, &QEventLoop::quit);
        // Qt timers of this thread fire only while an event loop runs; a plain sleep would measure
        // a monitor that does nothing.
        loop.exec();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        // CPU time over elapsed time: 0.1 seconds used in 5 seconds gives 2 percent. The time of
        // all threads is summed, so the share can exceed 100.
        state.counters["cpu_share_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
        cycle.Notify(kNotifyStopMonitor);
    }
}

// The argument is the length of the measured window in milliseconds. The iteration count is fixed
// at one, as each pass lasts the whole window and overwrites the counter.
BENCHMARK(BM_IdleMonitorCpuShare)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
