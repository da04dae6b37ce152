// The monitor cycle: start and stop commands, ticks, stable-picture waits and the monitor test.
#include "monitor/monitor_cycle.h"

#include "monitor/command_ids.h"
#include "platform/pump.h"
#include "platform/screen_access_text.h"

#include <algorithm>

namespace zanto::monitor {

namespace {

const QString kCaptionConfirm = QStringLiteral("確認");

// The right edge is part of the zone, so left 10 and right 10 are one pixel wide. The 64-bit
// result lets ZoneChecksPass compare extreme settings before anything is cast to int.
std::int64_t ZoneWidth(const SetteiData& settings) {
    return static_cast<std::int64_t>(settings.zoneRight) - settings.zoneLeft + 1;
}

std::int64_t ZoneHeight(const SetteiData& settings) {
    return static_cast<std::int64_t>(settings.zoneBottom) - settings.zoneTop + 1;
}

} // namespace

MonitorCycle::MonitorCycle(SetteiData& settings, const MonitorPorts& ports) : settings_(settings), ports_(ports) {
    samplingTimer_.setObjectName(QString::number(kTimerSamplingWait));
    tickTimer_.setObjectName(QString::number(kTimerMonitorTick));
    for (QTimer* timer : {&samplingTimer_, &tickTimer_}) {
        timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early.
        timer->setTimerType(Qt::PreciseTimer);
    }
    // The timeout only lowers the flag; the loop in CaptureStablePicture that pumps events sees it
    // and goes on with the next capture.
    QObject::connect(&samplingTimer_, &QTimer::timeout, [this] { samplingWait_ = false; });
    QObject::connect(&tickTimer_, &QTimer::timeout, [this] {
        // The flag is lowered before the tick runs, because the tick re-arms the timer at its end
        // only when it finds the flag down.
        if (tickArmed_) {
            tickArmed_ = false;
            MonitorTick();
        }
    });
}

// Some access results may have no text; the user is then told nothing, but the caller is still
// refused.
bool MonitorCycle::ScreenUnreadable() {
    const platform::ScreenAccess access = ports_.screen->Prepare();
    if (access == platform::ScreenAccess::Ready) {
        return false;
    }
    if (const char* text = platform::ScreenAccessText(access)) {
        Tell(QString::fromUtf8(text), QString::fromUtf8(platform::kScreenUnreadableCaption));
    }
    return true;
}

void MonitorCycle::Tell(const QString& text, const QString& caption) {
    ports_.prompt->Ask(text, caption, PromptButtons::Ok);
}

bool MonitorCycle::ZoneChecksPass(bool checkSize) {
    // The comparison is strict, so a zone one pixel wide or high is refused along with one whose
    // edges are swapped.
    if (!(settings_.zoneLeft < settings_.zoneRight && settings_.zoneTop < settings_.zoneBottom)) {
        Tell(QStringLiteral("ゾーン設定がおかしいようです。範囲再指定してください"), kCaptionConfirm);
        return false;
    }
    if (checkSize && (ZoneWidth(settings_) > captureWidth || ZoneHeight(settings_) > captureHeight)) {
        Tell(QString::asprintf("指定ゾーン (%4d,%4d)-(%4d,%4d) は Max制限(%3d,%3d) より大きすぎます",
                               settings_.zoneLeft, settings_.zoneTop, settings_.zoneRight, settings_.zoneBottom,
                               captureWidth, captureHeight),
             kCaptionConfirm);
        return false;
    }
    return true;
}

// Works through the possible refusals one by one and returns at the first; monitoring_ is raised
// only after all have passed. The outputs are prepared according to the chosen kind before the
// zone itself is checked.
void MonitorCycle::StartCommand() {
    if (monitoring_ || testing_) {
        return;
    }
    ports_.view->CloseZoneGuide();
    const platform::HeldKeys keys = ports_.keyboard->Held();
    // All three keys together open the file search instead of a run, so this comes before the
    // screen is asked for.
    if (keys.shift && keys.ctrl && keys.alt) {
        ports_.tools->OpenDataFileSearch();
        return;
    }
    if (ScreenUnreadable()) {
        return;
    }
    // Asked before the outputs are prepared: a refusal leaves no companion behind.
    if (!ports_.view->ConfirmZoneOverOwnWindows()) {
        return;
    }
    const bool visibleCompanion = keys.shift && keys.alt && keys.left;
    switch (settings_.outputKind) {
    case kOutputVoice:
        if (!ports_.voice->PrepareVoiceStart(visibleCompanion)) {
            return;
        }
        break;
    case kOutputCsv: {
        std::string message;
        if (!ports_.outputs->DeleteCsvFile(&message)) {
            Tell(QString::fromStdString(message), kCaptionConfirm);
            return;
        }
        ports_.outputs->ClearResultHistory();
        break;
    }
    case kOutputSharedMemory:
        if (!ports_.outputs->OutputAreaAvailable()) {
            Tell(QStringLiteral("共有メモリにアクセスできません。\n共有メモリ出力でのモニタができません。"),
                 QStringLiteral("他の出力を選択してください"));
            return;
        }
        ports_.outputs->ClearResultHistory();
        break;
    default:
        break;
    }
    if (!ZoneChecksPass(true)) {
        return;
    }
    // The corrected value is written back to the settings: 199 becomes 500, while 200 stays. The
    // upper bound is not applied here but each time the tick timer is started.
    if (settings_.monitorInterval < kMonitorIntervalFloor) {
        settings_.monitorInterval = kMonitorIntervalFallback;
    }
    monitoring_ = true;
    // Notify raises this flag and also stops the run itself, so it may still be up from the last
    // run. Left up, it would end the new run at its first tick.
    stopRequest_ = false;
    ports_.view->Repaint();
    StartMonitor();
    if (settings_.iconizeWhileMonitoring > 0) {
        ports_.mainWindow->NotifyMainWindow(kNotifyIconize, 0);
    }
}

void MonitorCycle::StartMonitor() {
    // The new number tells a tick of an earlier run, still waiting further up the call stack, that
    // the state is no longer its own.
    ++run_;
    PrepareZoneBuffers(zone_, settings_.zoneLeft, settings_.zoneTop, static_cast<int>(ZoneWidth(settings_)),
                       static_cast<int>(ZoneHeight(settings_)));
    ClearReading(reading_);
    watch_.Start();
    ports_.voice->BeginMonitoring();
    // The first reading is left to the timer, one interval after the start, so StartCommand
    // returns without waiting for a stable picture.
    if (!tickArmed_) {
        tickTimer_.start(std::clamp(settings_.monitorInterval, 0, kMonitorIntervalCeiling));
        tickArmed_ = true;
    }
}

void MonitorCycle::SendHeartbeat(int phase) {
    // The flag flips with each heartbeat, so two in a row differ even when phase and value are the
    // same.
    titleToggle_ = !titleToggle_;
    ports_.mainWindow->NotifyMainWindow(kNotifyMonitorHeartbeat,
                                        HeartbeatArgument(titleToggle_ ? 1 : 0, phase, reading_.value));
}

void MonitorCycle::OutputReading() {
    switch (settings_.outputKind) {
    case kOutputVoice:
        ports_.voice->AppendValue(reading_.value);
        break;
    case kOutputCsv:
        ports_.outputs->WriteCsvResult(reading_);
        break;
    case kOutputSharedMemory:
        ports_.outputs->WriteOutputArea(reading_);
        break;
    default:
        break;
    }
}

// One tick reads and outputs in a loop as long as new numbers come, and re-arms the timer once
// there is nothing new. Events are dispatched inside the loop, so a stop, a close or even a new
// start can happen in the middle of it; that is why the flags and the run number are looked at
// again after each wait.
void MonitorCycle::MonitorTick() {
    // When the tick is called directly and not by its timer, the pending timeout has to go, or a
    // second tick would follow too early.
    if (tickArmed_) {
        tickTimer_.stop();
        tickArmed_ = false;
    }
    const std::uint64_t run = run_;
    for (;;) {
        platform::PumpPending(platform::PumpMode::NoWait);
        if (run != run_) {
            return; // a stop and a new start happened meanwhile; the new run has its own tick
        }
        // StopCommand only raises the flag, and the run ends here. The flag is lowered after
        // StopMonitor, so that it does not carry over.
        if (stopRequest_) {
            StopMonitor();
            stopRequest_ = false;
            return;
        }
        QString companionError;
        if (ports_.voice->CompanionFailed(companionError)) {
            // The run is ended before the message is shown, so nothing is still monitoring while
            // the user reads it.
            StopMonitor();
            ports_.view->Repaint();
            Tell(QStringLiteral("読上げ側でエラーが発生したためモニタを中断しました。\n\n%1").arg(companionError),
                 kCaptionConfirm);
            return;
        }
        const ReadResult result = ReadZoneOnce();
        // Waiting for a stable picture dispatches events too, so the result may belong to a run
        // that has been replaced.
        if (run != run_) {
            return;
        }
        if (result == ReadResult::Output) {
            SendHeartbeat(kHeartbeatPhaseOutput);
            OutputReading();
            // After an output the zone is read again at once, without waiting for the interval, so
            // a quick series of numbers is followed within one tick.
            continue;
        }
        if (result == ReadResult::Nothing) {
            break;
        }
        // A failed capture and a stop request both end the run, and the timer is not armed again.
        StopMonitor();
        return;
    }
    SendHeartbeat(kHeartbeatPhaseTickEnd);
    if (!tickArmed_) {
        // The clamp bounds a value from the settings: 60000 waits 10000 ms.
        tickTimer_.start(std::clamp(settings_.monitorInterval, 0, kMonitorIntervalCeiling));
        tickArmed_ = true;
    }
}

int MonitorCycle::Recognize(std::vector<std::int32_t>& codes) {
    if (zone_.enlargedWidth < 1 || zone_.enlargedHeight < 1) {
        return -1; // a zone too narrow to enlarge holds no digits
    }
    return ports_.recognizer->Recognize(zone_.enlarged, zone_.enlargedWidth, zone_.enlargedHeight, settings_.digitCount,
                                        codes);
}

// One pass from picture to value: wait until the zone holds still, recognise the glyphs, keep the
// last digits and decode them. Output means reading_ holds a new value to hand on; Nothing ends
// the tick but not the run.
MonitorCycle::ReadResult MonitorCycle::ReadZoneOnce() {
    const StablePicture picture = WaitStablePicture();
    // The stop is tested before the picture's outcome, so a stop during the wait is reported as a
    // stop and not as a failed capture.
    if (stopRequest_) {
        stopRequest_ = false;
        return ReadResult::StopRequested;
    }
    if (picture == StablePicture::Ended) {
        return ReadResult::Failed;
    }
    if (picture == StablePicture::Unchanged) {
        ++unchangedStreak_;
        // A picture that stays the same is skipped until the streak is at least 2 and interval
        // times streak reaches 3000 ms, and is then read and output again. At 500 ms that is the
        // sixth time (6 x 500 = 3000), at 2000 ms the second. The product is taken in 64 bits so
        // that it cannot overflow.
        if (unchangedStreak_ < 2 || static_cast<std::int64_t>(settings_.monitorInterval) * unchangedStreak_ < 3000) {
            return ReadResult::Nothing;
        }
        unchangedStreak_ = 0;
        if (!zone_.enlargedFilled) {
            EnlargePicture(zone_); // nothing recognised yet in this run: read the stable picture itself
        }
    } else {
        unchangedStreak_ = 0;
    }
    std::vector<std::int32_t> codes;
    // A picture without a glyph holds no number, not the number 0.
    if (Recognize(codes) < 0 || CountGlyphs(codes) == 0) {
        return Unreadable();
    }
    KeepLastDigits(reading_, codes, settings_.digitCount);
    // The watch gets two counts, the glyphs found in the whole picture and those left after the
    // cut to digitCount.
    watch_.Glyphs(CountGlyphs(codes), CountGlyphs(std::span<const std::int32_t>(
                                          reading_.kept.data(), static_cast<std::size_t>(reading_.keptCount))));
    if (DecodeReading(reading_) == -1) {
        return Unreadable();
    }
    // A stop raised since the first test discards the value before it is recorded or output.
    if (stopRequest_) {
        stopRequest_ = false;
        return ReadResult::StopRequested;
    }
    // Only a picture that gave a value is remembered. An unreadable one stays different from it,
    // so the next tick takes it as new and tries again, while the pass right after an output finds
    // it unchanged and lets the tick end.
    zone_.recognised = zone_.current;
    watch_.Passed(reading_.value, WatchClock::now());
    ports_.view->RefreshCaption();
    ports_.view->WatchChanged();
    return ReadResult::Output;
}

// Returning Nothing keeps the run alive: the watch notes the doubt and the zone is tried again at
// the next tick.
MonitorCycle::ReadResult MonitorCycle::Unreadable() {
    watch_.Unreadable(WatchClock::now());
    ports_.view->WatchChanged();
    return ReadResult::Nothing;
}

bool MonitorCycle::Capture(RgbRows& destination) {
    const platform::CaptureStatus status =
        ports_.screen->CaptureZone(zone_.left, zone_.top, zone_.width, zone_.height, destination);
    // Only this status has a message of its own; other failures return false silently, and in a
    // run that leads through Ended and Failed to StopMonitor.
    if (status == platform::CaptureStatus::UnsupportedDepth) {
        Tell(QStringLiteral("モニタに 32,24,16 ビットタイプ以外が指定されました"), kCaptionConfirm);
    }
    return status == platform::CaptureStatus::Ok;
}

void MonitorCycle::StartSamplingTimer(int period) {
    // Raised before the timer starts, since the waiting loop runs only while the flag is up.
    samplingWait_ = true;
    samplingTimer_.start(period);
}

MonitorCycle::StablePicture MonitorCycle::WaitStablePicture() {
    if (!monitoring_) {
        return StablePicture::Ended;
    }
    const std::uint64_t run = run_;
    // The period is kept within 1..1000 ms, so 0 becomes 1 and 5000 becomes 1000. The condition
    // ends the wait when this run is stopped, also when another has started since.
    const bool stable = CaptureStablePicture(std::clamp(settings_.sampleInterval, 1, kSampleIntervalCeiling),
                                             [&] { return monitoring_ && run == run_; });
    if (!stable) {
        return StablePicture::Ended;
    }
    if (PicturesEqual(zone_.current, zone_.recognised)) {
        return StablePicture::Unchanged;
    }
    EnlargePicture(zone_);
    return StablePicture::New;
}

// Each capture is compared with the reference in zone_.previous. While waiting it pumps events, so
// callers must expect any handler to have run by the time it returns.
bool MonitorCycle::CaptureStablePicture(int interval, const std::function<bool()>& goesOn) {
    if (!Capture(zone_.previous)) {
        return false;
    }
    int equalCount = 0;
    for (;;) {
        StartSamplingTimer(interval);
        while (samplingWait_) {
            if (!goesOn() || !platform::PumpPending(platform::PumpMode::WaitForMore)) {
                // Leaving early must stop the timer and lower the flag, or a late timeout could
                // cut short the first wait of the next call.
                samplingTimer_.stop();
                samplingWait_ = false;
                return false;
            }
        }
        // The pump that ended the wait may also have handled a stop, so the condition is asked
        // once more before capturing.
        if (!goesOn() || !Capture(zone_.current)) {
            return false;
        }
        if (!PicturesEqual(zone_.current, zone_.previous)) {
            // A changed picture becomes the new reference and the count starts over. With a sample
            // count of 3, four equal captures in a row are needed: the reference and three that
            // match it.
            zone_.previous = zone_.current;
            equalCount = 0;
            continue;
        }
        // A sample count of 0 or less is met by the first match, and one above 10 counts as 10.
        if (++equalCount >= std::min(settings_.sampleCount, kSampleCountCeiling)) {
            return true;
        }
    }
}

// Does not end the run itself: the tick sees the flag, either while it waits for a picture or when
// its timer next fires. Until then Monitoring() stays true.
void MonitorCycle::StopCommand() {
    if (monitoring_) {
        stopRequest_ = true;
    }
    ports_.view->Repaint();
    ports_.mainWindow->NotifyMainWindow(kNotifyRefreshTitle, 0);
}

// Leaves stopRequest_ to its callers. The reading and monitoring_ are reset before Repaint,
// because the view draws from them.
void MonitorCycle::StopMonitor() {
    if (tickArmed_) {
        tickTimer_.stop();
        tickArmed_ = false;
    }
    ClearReading(reading_);
    watch_.Stop();
    monitoring_ = false;
    ports_.view->Repaint();
    ports_.voice->EndMonitoring();
    ports_.mainWindow->NotifyMainWindow(kNotifyRefreshTitle, 0);
}

void MonitorCycle::Notify(int id) {
    if (id == kNotifyStopMonitor && monitoring_) {
        // The flag stays up after the stop so that a tick still waiting inside the loop leaves
        // too; StartCommand clears it.
        stopRequest_ = true;
        StopMonitor();
    }
    if (id == kNotifyStopMonitor && testing_) {
        // A test has no tick to stop; its wait for a picture looks at this flag and gives up.
        testStopRequest_ = true;
    }
}

void MonitorCycle::CloseView() {
    // Lowering the flag is enough to end a test, as its wait condition asks for it.
    testing_ = false;
    if (monitoring_) {
        stopRequest_ = true;
        StopMonitor();
    }
    if (samplingWait_) {
        // samplingWait_ stays up on purpose of the waiting loop: that loop finds its condition
        // false and lowers the flag itself.
        samplingTimer_.stop();
    }
    ports_.view->CloseZoneGuide();
    // Runs without a run as well, and a second time after StopMonitor, so EndMonitoring has to
    // bear being repeated.
    ports_.voice->EndMonitoring();
}

void MonitorCycle::RunMonitorTest() {
    if (monitoring_ || testing_) {
        return;
    }
    ports_.view->CloseZoneGuide();
    const platform::HeldKeys keys = ports_.keyboard->Held();
    const bool debug = keys.shift && keys.alt;
    if (ScreenUnreadable()) {
        return;
    }
    if (settings_.outputKind == kOutputVoice && !ports_.voice->WavReady()) {
        Tell(QStringLiteral("Wav ファイルがそろっていません。\n音声出力でのモニタテストができません。"),
             QStringLiteral("Wavファイル存在チェックメニューでチェックください"));
        return;
    }
    if (settings_.outputKind == kOutputSharedMemory && !ports_.outputs->OutputAreaAvailable()) {
        Tell(QStringLiteral("共有メモリにアクセスできません。\n共有メモリ出力でのモニタテストができません。"),
             QStringLiteral("他の出力を選択してください"));
        return;
    }
    // The test captures as much as a run does, so it takes the start's size limit too.
    if (!ZoneChecksPass(true)) {
        return;
    }
    if (debug && ports_.tools->AllViewerSlotsInUse()) {
        Tell(QStringLiteral("これ以上Viewer を開けません\nどれかをクローズしてからやり直してください"),
             kCaptionConfirm);
        return;
    }
    // Must be up before RunTest, whose wait ends as soon as testing_ is false. It also keeps a
    // start or a second test out while events are dispatched.
    testing_ = true;
    testStopRequest_ = false;
    ports_.view->Repaint();
    RunTest(debug);
    testing_ = false;
    ports_.view->Repaint();
    Tell(QStringLiteral("モニタテストが完了しました"), kCaptionConfirm);
}

void MonitorCycle::RunTest(bool debug) {
    // Without the debug window the test still goes on; only the message tells of it.
    if (debug && !ports_.tools->OpenDebugWindow()) {
        Tell(QStringLiteral("デバッグウインドウの作成失敗"), QStringLiteral("確認要求"));
    }
    PrepareZoneBuffers(zone_, settings_.zoneLeft, settings_.zoneTop, static_cast<int>(ZoneWidth(settings_)),
                       static_cast<int>(ZoneHeight(settings_)));
    // Besides the program's end, the closing of the view and a stop request end the test.
    if (!CaptureStablePicture(kTestSampleInterval, [this] { return testing_ && !testStopRequest_; })) {
        Tell(QStringLiteral("ユーザー中断されました"), kCaptionConfirm);
        return;
    }
    EnlargePicture(zone_);
    std::vector<std::int32_t> codes;
    const int result = Recognize(codes);
    if (result < 0) {
        Tell(QString::asprintf("画像から数列を取得できませんでした。\n画像不良かゾーン指定ミスと思われます。\nrtn=%d",
                               result),
             kCaptionConfirm);
    } else {
        // The debug test keeps all digits found, the plain test only the last digitCount, as a run
        // does.
        if (debug) {
            KeepAllDigits(reading_, codes);
        } else {
            KeepLastDigits(reading_, codes, settings_.digitCount);
        }
        if (DecodeReading(reading_) == -1) {
            Tell(QStringLiteral("音声出力用情報へ変換中にエラーが発生しました"), kCaptionConfirm);
        } else if (settings_.outputKind == kOutputVoice) {
            ports_.voice->SpeakDigits(
                std::span<const std::int32_t>(reading_.readDigits.data(), static_cast<std::size_t>(reading_.readCount)),
                reading_.unreadable != 0, reading_.value);
        } else {
            // CSV and shared memory take the same path as in a run, so a test leaves a real result
            // there.
            OutputReading();
        }
    }
    // Reached after a failed recognition too, since the picture was enlarged before it was read.
    AskBitmapWrite();
    if (debug) {
        ports_.tools->RefreshDebugWindow();
    }
}

void MonitorCycle::AskBitmapWrite() {
    if (ports_.prompt->Ask(QStringLiteral("判定に使用した拡大RGBB データを BMP DF書込みしますか？"), kCaptionConfirm,
                           PromptButtons::YesNo) == PromptAnswer::Yes) {
        ports_.tools->WriteSampleBitmap(zone_.enlarged, zone_.enlargedWidth, zone_.enlargedHeight);
    }
}

} // namespace zanto::monitor
