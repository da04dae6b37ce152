// The monitor cycle of the main view: the start, the ticks that wait for a stable picture of
// the zone, read it and hand the reading to the chosen output, the stop and the monitor test.
// Everything runs on the GUI thread; long waits dispatch events through PumpPending.
#pragma once

#include "monitor/monitor_ports.h"
#include "monitor/reading.h"
#include "monitor/reading_watch.h"
#include "monitor/result_outputs.h"
#include "monitor/settings.h"
#include "monitor/zone_picture.h"
#include "platform/keyboard_state.h"
#include "platform/screen_source.h"
#include "prompt/user_prompt.h"

#include <QTimer>
#include <cstdint>
#include <functional>

namespace zanto::monitor {

// Everything the cycle calls outside itself; none may be null.
struct MonitorPorts {
    UserPrompt* prompt = nullptr;
    MainWindowNotifier* mainWindow = nullptr;
    MonitorView* view = nullptr;
    platform::ScreenSource* screen = nullptr;
    platform::KeyboardState* keyboard = nullptr;
    VoicePort* voice = nullptr;
    Recognizer* recognizer = nullptr;
    ResultOutputs* outputs = nullptr;
    MonitorTestTools* tools = nullptr;
};

// Bounds of the timer periods taken from the settings record (the largest entries the
// conditions dialog offers), so that an edited file cannot stall the cycle.
inline constexpr int kMonitorIntervalFloor = 200;
inline constexpr int kMonitorIntervalFallback = 500;
inline constexpr int kMonitorIntervalCeiling = 10000;
inline constexpr int kSampleIntervalCeiling = 1000;
inline constexpr int kSampleCountCeiling = 10;
inline constexpr int kTestSampleInterval = 100;

class MonitorCycle {
public:
    MonitorCycle(SetteiData& settings, const MonitorPorts& ports);
    MonitorCycle(const MonitorCycle&) = delete;
    MonitorCycle& operator=(const MonitorCycle&) = delete;

    // Command handlers (210, 211, 207).
    void StartCommand();
    void StopCommand();
    void RunMonitorTest();

    // Notifications from the main window; 155 ends monitoring at once.
    void Notify(int id);
    // The main view is closing: ends a run or a test and closes every companion.
    void CloseView();

    bool Monitoring() const { return monitoring_; }
    bool Testing() const { return testing_; }
    bool TickArmed() const { return tickArmed_; }
    bool StopRequested() const { return stopRequest_; }
    const Reading& LastReading() const { return reading_; }
    // A reading made elsewhere (the digit search on a file) becomes the view's result.
    void SetReading(const Reading& reading) { reading_ = reading; }
    const ZoneCapture& Zone() const { return zone_; }
    // What the view tells of the run's doubt.
    const ReadingWatch& Watch() const { return watch_; }

private:
    enum class ReadResult { Output, Nothing, Failed, StopRequested };
    enum class StablePicture { New, Unchanged, Ended };

    // The tests drive the ticks one after another instead of waiting for timer 135.
    friend class MonitorCycleTicks;

    void StartMonitor();
    void StopMonitor();
    // Timer 135: reads and outputs until the picture is the one already read, then re-arms.
    void MonitorTick();
    ReadResult ReadZoneOnce();
    // A stable picture of the run's zone, told apart from the one read last.
    StablePicture WaitStablePicture();
    // Captures the zone every `interval` ms until it holds still for the settings' sample
    // count; false when `goesOn` turns false, the program ends or a capture fails.
    bool CaptureStablePicture(int interval, const std::function<bool()>& goesOn);
    bool ZoneChecksPass(bool checkSize);
    bool Capture(RgbRows& destination);
    int Recognize(std::vector<std::int32_t>& codes);
    void OutputReading();
    void SendHeartbeat(int phase);
    void StartSamplingTimer(int period);
    void RunTest(bool debug);
    void AskBitmapWrite();
    void Tell(const QString& text, const QString& caption);
    ReadResult Unreadable();
    // Tells the user when the screen cannot be read in this session; true then.
    bool ScreenUnreadable();

    SetteiData& settings_;
    MonitorPorts ports_;
    ZoneCapture zone_;
    Reading reading_;
    ReadingWatch watch_;
    bool monitoring_ = false;
    bool testing_ = false;
    bool tickArmed_ = false;
    bool stopRequest_ = false;
    bool testStopRequest_ = false; // a restore of the iconised window during a test
    bool samplingWait_ = false;
    bool titleToggle_ = false;
    std::int32_t unchangedStreak_ = 0;
    // Counts the runs, so that a tick still unwinding from an ended run leaves a new one alone.
    std::uint64_t run_ = 0;
    QTimer samplingTimer_;
    QTimer tickTimer_;
};

} // namespace zanto::monitor
