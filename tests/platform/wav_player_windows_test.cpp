// The waveOut player on the session's sound server (Wine's waveOut plays to PulseAudio): what
// reached the null sink is recorded from its monitor, the default recording device, through
// waveIn. Tone files stand for voice files: each has a pitch of its own.
#include "platform/pump.h"
#include "platform/wav_player.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"
#include "tests/support/tone_segments.h"
#include "tone_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

using namespace zanto;
using zanto::testing::FindTones;
using zanto::testing::RunFor;
using zanto::testing::ToneSegment;
using zanto::testing::WriteTone;

namespace {

constexpr int kRecordRate = 44100;

// Records the default recording device as 44.1 kHz mono until Stop().
class SinkRecorder {
public:
    ~SinkRecorder() { Stop(); }

    bool Start() {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kRecordRate, 2 * kRecordRate, 2, 16, 0};
        if (waveInOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return false;
        }
        for (int i = 0; i < 60; ++i) {
            auto& buffer = buffers_.emplace_back();
            buffer.samples.resize(kRecordRate / 2);
            buffer.header.lpData = reinterpret_cast<char*>(buffer.samples.data());
            buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * 2);
            waveInPrepareHeader(device_, &buffer.header, sizeof buffer.header);
            waveInAddBuffer(device_, &buffer.header, sizeof buffer.header);
        }
        if (waveInStart(device_) != MMSYSERR_NOERROR) {
            return false;
        }
        // The recording stream takes a while to start: until its first buffer is full.
        for (int i = 0; i < 200 && (buffers_.front().header.dwFlags & WHDR_DONE) == 0; ++i) {
            Sleep(50);
        }
        return (buffers_.front().header.dwFlags & WHDR_DONE) != 0;
    }

    std::vector<std::int16_t> Stop() {
        std::vector<std::int16_t> samples;
        if (device_ == nullptr) {
            return samples;
        }
        waveInReset(device_);
        for (auto& buffer : buffers_) {
            samples.insert(samples.end(), buffer.samples.begin(),
                           buffer.samples.begin() + buffer.header.dwBytesRecorded / 2);
            waveInUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
        }
        waveInClose(device_);
        device_ = nullptr;
        return samples;
    }

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
    };
    HWAVEIN device_ = nullptr;
    std::deque<Buffer> buffers_;
};

class WaveOutSound : public ::testing::Test {
protected:
    void SetUp() override {
        zanto::testing::TestCoreApp("wav_player_windows_test");
        if (waveOutGetNumDevs() == 0 || waveInGetNumDevs() == 0)
            GTEST_SKIP() << "needs the PulseAudio server of scripts/session.sh";
        ASSERT_TRUE(dir.isValid());
    }

    std::string File(const char* name) const { return QDir::toNativeSeparators(dir.filePath(name)).toStdString(); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(WaveOutSound, TheFilesOfANumberFollowEachOtherWholeWithoutAGap) {
    const struct {
        const char* file;
        int hz;
    } files[] = {{"002.WAV", 500}, {"1000.WAV", 700}, {"300.wav", 900}, {"045.WAV", 1100}};
    for (const auto& f : files)
        WriteTone(dir.filePath(f.file), f.hz, 0.4);
    WriteTone(dir.filePath("silence.wav"), 0, 0.5);
    auto player = platform::CreateWavPlayer();
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.Start());
    // The idle sink wakes slowly: a first file to its end before the measured ones.
    std::string error;
    ASSERT_TRUE(player->Open(File("silence.wav"), &error)) << error;
    bool warm = false;
    player->SetEndHandler([&](platform::PlaybackEnd, int) { warm = true; });
    ASSERT_TRUE(player->Play(&error)) << error;
    while (!warm && platform::PumpPending(platform::PumpMode::WaitForMore)) {
    }

    // Each file is started from the end event of the one before, as the companion does.
    std::vector<std::pair<platform::PlaybackEnd, int>> ends;
    std::vector<int> ids;
    std::size_t next = 0;
    const auto playNext = [&] {
        std::string why;
        ASSERT_TRUE(player->Open(File(files[next].file), &why)) << why;
        ids.push_back(player->DeviceId());
        ASSERT_TRUE(player->Play(&why)) << why;
        ++next;
    };
    player->SetEndHandler([&](platform::PlaybackEnd end, int id) {
        ends.emplace_back(end, id);
        if (end == platform::PlaybackEnd::Successful && next < std::size(files))
            playNext();
    });
    playNext();
    bool waiting = true;
    QTimer::singleShot(10000, [&] { waiting = false; });
    while (ends.size() < std::size(files) && waiting && platform::PumpPending(platform::PumpMode::WaitForMore)) {
    }
    player->Close(nullptr);
    RunFor(400);
    // A 10 ms window astride a tone's first or last edge is no tone of its own.
    std::vector<ToneSegment> tones = FindTones(recorder.Stop(), kRecordRate);
    std::erase_if(tones, [](const ToneSegment& tone) { return tone.Ms() < 30; });
    // The player hands a file over whole: a window that Wine's mixer dropped under load splits
    // one tone, which is joined again. Tones of two files are never joined.
    for (std::size_t i = 1; i < tones.size();) {
        if (std::abs(tones[i].frequency - tones[i - 1].frequency) < 60 && tones[i].startS - tones[i - 1].endS < 0.025) {
            tones[i - 1].endS = tones[i].endS;
            tones.erase(tones.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    ASSERT_EQ(ends.size(), std::size(files));
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].first, platform::PlaybackEnd::Successful) << files[i].file;
        EXPECT_EQ(ends[i].second, ids[i]) << files[i].file;
    }
    std::string heard;
    for (const ToneSegment& tone : tones)
        heard += std::to_string(static_cast<int>(tone.frequency)) + " Hz at " + std::to_string(tone.startS) +
                 " s for " + std::to_string(static_cast<int>(tone.Ms())) + " ms\n";
    ASSERT_EQ(tones.size(), std::size(files)) << heard;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].frequency, files[i].hz, 60) << files[i].file << "\n" << heard;
        // A cut tail would lose 100 ms or more.
        EXPECT_NEAR(tones[i].Ms(), 400, 30) << files[i].file << "\n" << heard;
    }
    for (std::size_t i = 1; i < tones.size(); ++i) {
        const double gapMs = std::round((tones[i].startS - tones[i - 1].endS) * 1000);
        // Within the recording's 10 ms steps of the one before.
        EXPECT_GE(gapMs, 0) << heard;
        EXPECT_LE(gapMs, 20) << files[i].file << "\n" << heard;
    }
}

TEST_F(WaveOutSound, AFileThatIsNotSoundIsReportedWithTheReason) {
    QFile text(dir.filePath("007.WAV"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a wave file");
    text.close();
    auto player = platform::CreateWavPlayer();
    std::string error;
    EXPECT_FALSE(player->Open(File("007.WAV"), &error));
    const std::string start = "ファイルを開けません: " + File("007.WAV") + "\n";
    EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    EXPECT_GT(error.size(), start.size()) << "the reason follows";
    EXPECT_FALSE(player->Play(&error));
}

// Run with no sound server (CTest gives this one a server that does not exist).
TEST(WaveOutNoDevice, OpeningSaysThereIsNoSoundDevice) {
    zanto::testing::TestCoreApp("wav_player_windows_test");
    if (waveOutGetNumDevs() > 0)
        GTEST_SKIP() << "a sound device is there";
    QTemporaryDir dir;
    WriteTone(dir.filePath("001.WAV"), 440, 0.2);
    auto player = platform::CreateWavPlayer();
    std::string error;
    EXPECT_FALSE(player->Open(dir.filePath("001.WAV").toStdString(), &error));
    EXPECT_EQ(error, "サウンドデバイスがありません。");
    EXPECT_FALSE(player->Play(&error));
}
