// Scripted and recording stand-ins for the monitor cycle's ports: a screen whose picture
// follows a script, a recogniser that reads a code list from the picture's first byte, and
// recorders for prompts, notifications, the view, the voice side and the tools.
#pragma once

#include "monitor/monitor_cycle.h"
#include "tests/support/core_app.h"
#include "tests/support/monitor_cycle_ticks.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zanto::monitor::testing {

// The name takes effect only if this is the process's first call of TestCoreApp; after that the
// existing application is kept.
inline void EnsureApplication() {
    zanto::testing::TestCoreApp("monitor_test");
}

// Every byte of capture number n (from 0) is shade(n).
class ScriptedScreen : public platform::ScreenSource {
public:
    // By default each capture has the same picture, so a test that needs a change sets a shade
    // that depends on n.
    std::function<std::uint8_t(int)> shade = [](int) { return std::uint8_t{10}; };
    std::function<platform::CaptureStatus(int)> status = [](int) { return platform::CaptureStatus::Ok; };
    std::function<void(int)> onCapture = [](int) {};
    int captures = 0;

    // The number is taken before the script runs, so a failed capture uses one up too: if
    // status(0) is not Ok, the next picture is filled with shade(1). onCapture comes first and may
    // still replace `status` or `shade` for this same capture. On failure `rows` keeps what it
    // held.
    platform::CaptureStatus CaptureZone(int, int, int width, int height, std::vector<std::uint8_t>& rows) override {
        const int n = captures++;
        onCapture(n);
        const platform::CaptureStatus result = status(n);
        if (result == platform::CaptureStatus::Ok) {
            // Three bytes per pixel, so a 4 by 2 zone gives 24 equal bytes.
            rows.assign(static_cast<std::size_t>(width * height * 3), shade(n));
        }
        return result;
    }
};

// Reads the enlarged picture's first byte and answers with the codes given for it.
class ShadeRecognizer : public Recognizer {
public:
    // Keyed by shade: with codes[10] set, a picture whose first byte is 10 reads as that list.
    std::map<std::uint8_t, std::vector<std::int32_t>> codes;
    std::vector<std::uint8_t> seen;

    int Recognize(const RgbRows& picture, int, int, int, std::vector<std::int32_t>& out) override {
        // Recorded before the look-up, so `seen` also holds shades without codes; for those the
        // result is -1 and `out` stays as it was.
        seen.push_back(picture.at(0));
        const auto found = codes.find(picture.at(0));
        if (found == codes.end()) {
            return -1;
        }
        out = found->second;
        return 0;
    }
};

struct Message {
    std::string text;
    std::string caption;
};

class RecordingPrompt : public UserPrompt {
public:
    std::vector<Message> messages;
    PromptAnswer answer = PromptAnswer::No;
    std::function<void()> whileShown = [] {};

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override {
        messages.push_back({text.toStdString(), caption.toStdString()});
        // Runs after the message is stored and before the answer is picked, so the hook can
        // inspect `messages` or change `answer` for this very prompt.
        whileShown();
        // A prompt with only an Ok button gets Ok whatever `answer` says.
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : answer;
    }
};

class RecordingNotifier : public MainWindowNotifier {
public:
    std::vector<std::pair<int, int>> sent;
    std::function<void(int, int)> onNotify = [](int, int) {};
    void NotifyMainWindow(int id, int arg) override {
        sent.emplace_back(id, arg);
        // Called after the entry is stored, so Count inside the hook includes this notification.
        onNotify(id, arg);
    }
    // Ignores the argument: after (1, 0), (1, 5) and (2, 0), Count(1) is 2.
    int Count(int id) const {
        int n = 0;
        for (const auto& item : sent) {
            n += item.first == id ? 1 : 0;
        }
        return n;
    }
};

class RecordingView : public MonitorView {
public:
    int repaints = 0;
    int captions = 0;
    int guideCloses = 0;
    void Repaint() override { ++repaints; }
    void RefreshCaption() override { ++captions; }
    void CloseZoneGuide() override { ++guideCloses; }
};

class FakeKeyboard : public platform::KeyboardState {
public:
    platform::HeldKeys held;
    platform::HeldKeys Held() override { return held; }
};

class RecordingVoice : public VoicePort {
public:
    bool startAllowed = true;
    bool wavReady = true;
    QString companionError;
    std::vector<bool> starts;
    std::vector<std::int32_t> appended;
    std::vector<std::int32_t> spoken;
    int begins = 0;
    int ends = 0;

    bool PrepareVoiceStart(bool visible) override {
        // Stored before the verdict, so refused starts are listed too, each with its visibility.
        starts.push_back(visible);
        return startAllowed;
    }
    bool CompanionFailed(QString& errorText) override {
        // Overwritten on each call, also without a failure; an empty companionError means that the
        // companion has not failed.
        errorText = companionError;
        return !companionError.isEmpty();
    }
    void BeginMonitoring() override { ++begins; }
    void AppendValue(std::int32_t value) override { appended.push_back(value); }
    void EndMonitoring() override { ++ends; }
    bool WavReady() override { return wavReady; }
    // Keeps just the value; the digit codes and the flag are dropped, so tests cannot check them
    // here.
    void SpeakDigits(std::span<const std::int32_t>, bool, std::int32_t value) override { spoken.push_back(value); }
};

class RecordingTools : public MonitorTestTools {
public:
    bool slotsFull = false;
    bool debugOpens = true;
    int debugOpened = 0;
    int debugRefreshed = 0;
    int searches = 0;
    std::vector<std::pair<int, int>> bitmaps;

    bool AllViewerSlotsInUse() override { return slotsFull; }
    bool OpenDebugWindow() override {
        // Counts attempts, including those that debugOpens turns down.
        ++debugOpened;
        return debugOpens;
    }
    void RefreshDebugWindow() override { ++debugRefreshed; }
    // Keeps the size alone, not the pixels.
    void WriteSampleBitmap(const RgbRows&, int width, int height) override { bitmaps.emplace_back(width, height); }
    void OpenDataFileSearch() override { ++searches; }
};

} // namespace zanto::monitor::testing
