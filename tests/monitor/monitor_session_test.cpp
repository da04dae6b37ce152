// The monitor session on a core application, without a widget: a screen that shows
// seven-segment digits and a player that records what it plays are passed in where the
// program passes the system's own, and the real readers, outputs and cycle run on them.
#include "monitor/chosen_recognizer.h"
#include "monitor/monitor_session.h"
#include "monitor/paths.h"
#include "speech/speech_channel.h"
#include "tests/support/core_app.h"
#include "tests/support/monitor_cycle_ticks.h"
#include "tests/support/scripted_player.h"
#include "tests/support/seven_segment.h"
#include "tests/support/voice_set.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace zanto::monitor {
namespace {

// A white desktop with dark seven-segment digits in a 100 x 44 box at (x, y).
class DigitScreen final : public platform::ScreenSource {
public:
    DigitScreen(int x, int y, std::vector<int> digits) : x_(x), y_(y), digits_(std::move(digits)) {}

    platform::CaptureStatus CaptureZone(int left, int top, int width, int height,
                                        std::vector<std::uint8_t>& rows) override {
        rows.assign(static_cast<std::size_t>(width * height * 3), 0xFF);
        for (std::size_t i = 0; i < digits_.size(); ++i) {
            zanto::testing::DrawSevenSegment(
                digits_[i], x_ + 10 + static_cast<int>(i) * 22, y_ + 8, 14, 28, 3, [&](int fx, int fy, int fw, int fh) {
                    for (int py = std::max(fy, top); py < std::min(fy + fh, top + height); ++py) {
                        for (int px = std::max(fx, left); px < std::min(fx + fw, left + width); ++px) {
                            const auto at = static_cast<std::size_t>(((py - top) * width + (px - left)) * 3);
                            std::fill_n(rows.begin() + static_cast<std::ptrdiff_t>(at), 3, std::uint8_t{0x10});
                        }
                    }
                });
        }
        return platform::CaptureStatus::Ok;
    }

private:
    int x_;
    int y_;
    std::vector<int> digits_;
};

// The main view's part: answers every question with No and keeps what it was told.
class RecordingWindow final : public SessionWindow {
public:
    std::vector<std::string> told;
    std::vector<int> notified;

    PromptAnswer Ask(const QString& text, const QString&, PromptButtons buttons) override {
        told.push_back(text.toStdString());
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    }
    void NotifyMainWindow(int id, int) override { notified.push_back(id); }
    void Repaint() override {}
    void RefreshCaption() override {}
    void CloseZoneGuide() override {}
    void SetWindowText(const QString&) override {}
};

class MonitorSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        zanto::testing::TestCoreApp("monitor_session_test");
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(BuildPathsFrom(dir_.path().toStdString()));
        // The reader choice is the user's: a configuration of the test's own.
        setenv("XDG_CONFIG_HOME", qPrintable(dir_.filePath(QStringLiteral("config"))), 1);
        setenv("XDG_DATA_HOME", qPrintable(dir_.filePath(QStringLiteral("data"))), 1);
        SetDefaultSettings(settings_);
        settings_.zoneLeft = 50;
        settings_.zoneTop = 60;
        settings_.zoneRight = 149;
        settings_.zoneBottom = 103;
        settings_.monitorInterval = 200;
        settings_.sampleCount = 2;
        settings_.sampleInterval = 10;
        settings_.digitCount = 3;
        settings_.iconizeWhileMonitoring = 0;
        const std::string suffix = std::to_string(getpid());
        SessionDevices devices;
        devices.openScreen = [] { return std::make_unique<DigitScreen>(50, 60, std::vector<int>{3, 0, 6}); };
        devices.createPlayer = [this] {
            auto player = std::make_unique<speech::testing::ScriptedPlayer>();
            player_ = player.get();
            return player;
        };
        session_ = std::make_unique<MonitorSession>(
            settings_, devices, SharedBlockNames{"ZantoSessionArea" + suffix, "ZantoSessionChannel" + suffix});
        session_->Attach(&window_);
        // The built-in reader's weights are not beside this test: the rules read.
        session_->ChooseReader(ReaderKind::Rules);
    }

    void TearDown() override {
        session_.reset();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir dir_;
    SetteiData settings_{};
    RecordingWindow window_;
    speech::testing::ScriptedPlayer* player_ = nullptr;
    std::unique_ptr<MonitorSession> session_;
};

TEST_F(MonitorSessionTest, AReadingOfTheScreenBecomesACsvLine) {
    settings_.outputKind = kOutputCsv;
    session_->cycle().StartCommand();
    ASSERT_TRUE(session_->cycle().Monitoring()) << ::testing::PrintToString(window_.told);
    MonitorCycleTicks::Run(session_->cycle());

    std::ifstream file(Paths().csvPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(",306,0,3,3,0,6\r\n"), std::string::npos) << text.str();
    EXPECT_EQ(session_->cycle().LastReading().value, 306);
    EXPECT_EQ(ReaderStatusText(session_->ReaderState()), "読取り: 規則");

    session_->Close();
    EXPECT_FALSE(session_->cycle().Monitoring());
}

// The monitor test with voice output reads the number aloud with the session's own player.
TEST_F(MonitorSessionTest, TheMonitorTestSpeaksThroughTheSessionsPlayer) {
    QTemporaryDir voice;
    ASSERT_TRUE(zanto::testing::TouchVoiceSet(voice.path()));
    ASSERT_TRUE(StorePathField(settings_.wavDir, voice.path().toStdString(), nullptr));
    settings_.outputKind = kOutputVoice;
    session_->RescanWavDir();
    ASSERT_EQ(session_->wavInventory().wavReady, 1);
    ASSERT_NE(player_, nullptr);

    session_->cycle().RunMonitorTest();

    EXPECT_THAT(player_->calls, ::testing::IsSupersetOf({"open 306.wav", "play 306.wav"}));
    EXPECT_EQ(session_->cycle().LastReading().value, 306);
    EXPECT_THAT(window_.told, ::testing::Contains("判定に使用した拡大RGBB データを BMP DF書込みしますか？"));
}

} // namespace
} // namespace zanto::monitor
