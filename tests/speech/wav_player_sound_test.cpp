// Plays voice files on the session's PulseAudio server and checks what reached its null
// sink, recorded from the sink's monitor. Only the recorded test makes an audible sound, so
// that the others can run beside it.
#include "platform/pump.h"
#include "platform/wav_player.h"
#include "speech/companion_voice_player.h"
#include "speech/voice_files.h"
#include "tests/support/core_app.h"
#include "tests/support/tone_segments.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zanto;
using namespace zanto::speech;
using zanto::testing::FindTones;
using zanto::testing::ReadRawSamples;
using zanto::testing::ToneSegment;

namespace {

constexpr int kRecordRate = 44100;

QCoreApplication& App() {
    return zanto::testing::TestCoreApp("wav_player_sound_test");
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zanto-sound-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }

    // A tone of `hz` (0 = silence) lasting `seconds`, as the voice files are: 22050 Hz mono.
    void Tone(const std::string& name, int hz, double seconds) const {
        const std::string synth = hz > 0 ? "sine " + std::to_string(hz) : "sine 0 vol 0";
        const std::string command =
            "sox -n -r 22050 -c 1 -b 16 '" + path + "/" + name + "' synth " + std::to_string(seconds) + " " + synth;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string path;
};

// Records the null sink's monitor with a low latency, which also keeps the sink prompt.
class Recorder {
public:
    explicit Recorder(const std::string& file) {
        process_.setStandardOutputFile(QString::fromStdString(file));
        process_.start("parec", {"--device=nullsink.monitor", "--format=s16le", "--rate=44100", "--channels=1", "--raw",
                                 "--latency-msec=20"});
        started_ = process_.waitForStarted(5000);
    }
    ~Recorder() { Stop(); }

    bool started() const { return started_; }

    void Stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
    bool started_ = false;
};

void WaitMs(int ms) {
    bool waiting = true;
    QTimer::singleShot(ms, [&] { waiting = false; });
    while (waiting && platform::PumpPending(platform::PumpMode::WaitForMore)) {
    }
}

// Plays one file to its end with the real player: wakes the idle sink before measuring.
void PlayToEnd(platform::WavPlayer& player, const std::string& path) {
    std::string error;
    ASSERT_TRUE(player.Open(path, &error)) << error;
    bool ended = false;
    player.SetEndHandler([&](platform::PlaybackEnd, int) { ended = true; });
    ASSERT_TRUE(player.Play(&error)) << error;
    while (!ended && platform::PumpPending(platform::PumpMode::WaitForMore)) {
    }
    player.SetEndHandler(nullptr);
    player.Close(nullptr);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("PULSE_SERVER"))
            GTEST_SKIP() << "needs the PulseAudio server of scripts/session.sh";
        App();
        std::string error;
        zanto = MonitorChannel::Create(&error, name);
        ASSERT_TRUE(zanto) << error;
    }

    void SpeakNumberAfterSilence(int busyMs);

    const std::string name = "ZantoTest_sound_" + std::to_string(getpid());
    TempDir dir;
    std::unique_ptr<MonitorChannel> zanto;
};

} // namespace

// Speaks 2345 after a silent file that wakes the sink, the GUI thread busy for `busyMs` in
// between, and checks what the sink heard.
void SoundTest::SpeakNumberAfterSilence(int busyMs) {
    // 2345 is composed of 002, 1000, 300 and 045: each a tone of its own pitch.
    const struct {
        const char* file;
        int hz;
    } files[] = {{"002.WAV", 500}, {"1000.WAV", 700}, {"300.wav", 900}, {"045.WAV", 1100}};
    for (const auto& f : files)
        dir.Tone(f.file, f.hz, 0.4);
    dir.Tone("silence.wav", 0, 0.5);
    ScanWavDir(dir.path, zanto.get());
    std::string error;
    auto companion = CompanionChannel::Attach(1, &error, name);
    ASSERT_TRUE(companion) << error;

    auto player = platform::CreateWavPlayer();
    const std::string recording = dir.path + "/recording.raw";
    Recorder recorder(recording);
    ASSERT_TRUE(recorder.started());
    WaitMs(300);
    PlayToEnd(*player, dir.path + "/silence.wav");

    usleep(static_cast<useconds_t>(busyMs) * 1000);
    CompanionVoicePlayer voice(*player, companion.get());
    EXPECT_TRUE(voice.SpeakNumber(2345));
    EXPECT_EQ(zanto->ErrCnt(), 0) << zanto->ErrMsg();
    WaitMs(300);
    recorder.Stop();

    // A click as short as one window is a tone of its own.
    const std::vector<ToneSegment> tones = FindTones(ReadRawSamples(recording), kRecordRate);
    std::string heard;
    for (const ToneSegment& tone : tones)
        heard += std::to_string(static_cast<int>(tone.frequency)) + " Hz at " + std::to_string(tone.startS) +
                 " s for " + std::to_string(static_cast<int>(tone.Ms())) + " ms\n";
    ASSERT_EQ(tones.size(), 4u) << heard;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].frequency, files[i].hz, 60) << files[i].file;
        // A cut tail would lose 100 ms or more.
        EXPECT_NEAR(tones[i].Ms(), 400, 30) << files[i].file;
    }
    for (std::size_t i = 1; i < tones.size(); ++i) {
        const double gapMs = (tones[i].startS - tones[i - 1].endS) * 1000;
        EXPECT_GE(gapMs, 0);
        RecordProperty("silence_before_" + std::string(files[i].file), static_cast<int>(gapMs));
        std::printf("silence before %s: %.0f ms\n", files[i].file, gapMs);
    }
}

TEST_F(SoundTest, TheFilesOfANumberArriveWholeAndInOrder) {
    SpeakNumberAfterSilence(0);
}

// The silent file has played out before the number starts: its first file starts a playback of
// its own, at any point of the sink's period.
TEST_F(SoundTest, TheFilesOfANumberArriveWholeAndInOrderAfterTheSoundRanDry) {
    SpeakNumberAfterSilence(300);
}

TEST_F(SoundTest, AFileThatIsNotSoundIsReportedWithTheReason) {
    std::ofstream(dir.path + "/007.WAV") << "this is not a wave file";
    dir.Tone("008.WAV", 0, 0.2);
    ScanWavDir(dir.path, zanto.get());
    std::string error;
    auto companion = CompanionChannel::Attach(1, &error, name);
    ASSERT_TRUE(companion) << error;
    auto player = platform::CreateWavPlayer();
    CompanionVoicePlayer voice(*player, companion.get());

    EXPECT_TRUE(voice.PlayVoiceFile("007.WAV"));
    EXPECT_EQ(zanto->ErrCnt(), 1);
    const std::string message = zanto->ErrMsg();
    EXPECT_EQ(message.rfind("OpenWaveDF()\nファイルを開けません: " + dir.path + "/007.WAV\n", 0), 0u) << message;
    EXPECT_GT(message.size(), message.find("007.WAV\n") + 8) << "the decoder's reason follows";

    EXPECT_TRUE(voice.PlayVoiceFile("008.WAV"));
    EXPECT_EQ(zanto->ErrCnt(), 1);
}
