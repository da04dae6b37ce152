// ZantoCall reading numbers aloud: the real companion, the real channel and the real
// sound server, with every voice file a tone of its own so the recording shows which
// files were played, in which order and for how long.
#include "speech/companion_control.h"
#include "speech/voice_files.h"
#include "tests/support/companion_test_session.h"
#include "tests/support/tone_recording.h"

#include <QDateTime>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

using namespace zanto;
using namespace zanto::testing;

namespace {

struct VoiceFile {
    const char* name;
    int hz;
    double seconds;
};

class CompanionPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        // The warm-up number wakes the idle null sink before anything is measured.
        AddVoices({{"001.WAV", 300, 0.3}});
    }

    void AddVoices(const std::vector<VoiceFile>& files) {
        for (const VoiceFile& file : files) {
            ASSERT_TRUE(MakeTone(dir.path() + "/" + file.name, file.hz, file.seconds)) << file.name;
            tones.push_back(file.hz);
        }
    }

    // Publishes the voice files, starts a hidden companion and has it read the warm-up number.
    void StartCompanion() {
        speech::ScanWavDir(dir.path(), &owner.channel());
        speech::CompanionMessage failure;
        ASSERT_TRUE(speech::LaunchCompanion(&owner.channel(), false, ZANTO_BIN_DIR, &failure)) << failure.text;
        ASSERT_TRUE(owner.WaitAttached());
        owner.channel().BeginMonitoring();
        ReadAndWait(1);
    }

    void ReadAndWait(int number) {
        owner.channel().AppendNumber(number);
        const int slot = owner.NewestSlot();
        ASSERT_TRUE(WaitUntil([&] { return owner.block().Ring[slot].RdF == speech::kRdCompleted; }, 20000))
            << "RdF " << owner.block().Ring[slot].RdF << ", PntWr " << owner.block().PntWr << ", PntRd "
            << owner.block().PntRd << ", StbyF " << owner.block().StbyF << ", OnMonitF " << owner.block().OnMonitF;
    }

    // Records while the companion reads `number`; `appendedAt` is the moment of the append in
    // seconds from the start of the recording.
    std::vector<ToneRun> Record(int number, double* appendedAt = nullptr) {
        SinkRecorder recorder(dir.path() + "/record.raw");
        EXPECT_TRUE(recorder.Start());
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        WaitUntil([] { return false; }, 200);
        if (appendedAt) {
            *appendedAt = static_cast<double>(QDateTime::currentMSecsSinceEpoch() - started) / 1000.0;
        }
        ReadAndWait(number);
        WaitUntil([] { return false; }, 300);
        return Sounds(ToneRuns(recorder.Stop(), tones));
    }

    TempDir dir;
    ChannelOwner owner;
    std::vector<int> tones;
};

std::string Describe(const std::vector<ToneRun>& sounds) {
    std::string text;
    for (const ToneRun& run : sounds) {
        char line[80];
        std::snprintf(line, sizeof line, "%d Hz at %.3f s for %.3f s\n", run.hz, run.start, run.length);
        text += line;
    }
    return text;
}

} // namespace

TEST_F(CompanionPlayback, PlaysTheFilesOfANumberInOrderAndWhole) {
    AddVoices({{"1000.WAV", 500, 0.4}, {"200.WAV", 700, 0.3}, {"034.WAV", 900, 0.5}, {"1234.WAV", 1100, 0.3}});
    StartCompanion();
    double appendedAt = 0;
    const auto sounds = Record(1234, &appendedAt);
    ASSERT_EQ(sounds.size(), 3u) << Describe(sounds);
    const VoiceFile expected[] = {{"1000.WAV", 500, 0.4}, {"200.WAV", 700, 0.3}, {"034.WAV", 900, 0.5}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[i].hz, expected[i].hz) << Describe(sounds);
        EXPECT_NEAR(sounds[i].length, expected[i].seconds, 0.05) << Describe(sounds);
    }
    EXPECT_EQ(owner.block().ErrCnt, 0);
    std::printf("append to first sound: %.0f ms; silence between files: %.0f ms, %.0f ms\n",
                (sounds[0].start - appendedAt) * 1000, (sounds[1].start - sounds[0].start - sounds[0].length) * 1000,
                (sounds[2].start - sounds[1].start - sounds[1].length) * 1000);
}

TEST_F(CompanionPlayback, MissingFileIsReportedAndTheRestIsStillPlayed) {
    AddVoices({{"1000.WAV", 500, 0.3}, {"067.WAV", 900, 0.3}});
    StartCompanion();
    const auto sounds = Record(1567); // 500.WAV is missing
    ASSERT_EQ(sounds.size(), 2u) << Describe(sounds);
    EXPECT_EQ(sounds[0].hz, 500);
    EXPECT_EQ(sounds[1].hz, 900);
    EXPECT_EQ(owner.block().ErrCnt, 1);
    std::string errMsg;
    EXPECT_TRUE(speech::CompanionFailed(&owner.channel(), &errMsg));
    EXPECT_EQ(errMsg.rfind("OpenWaveDF()\n", 0), 0u) << errMsg;
    EXPECT_GT(errMsg.size(), std::string("OpenWaveDF()\n").size());
}

TEST_F(CompanionPlayback, FileLongerThanTheGuardIsCutAfterFiveSeconds) {
    AddVoices({{"1000.WAV", 500, 6.5}, {"700.WAV", 900, 0.3}});
    StartCompanion();
    const auto sounds = Record(1700);
    ASSERT_EQ(sounds.size(), 2u) << Describe(sounds);
    EXPECT_EQ(sounds[0].hz, 500);
    EXPECT_NEAR(sounds[0].length, 5.0, 0.3) << Describe(sounds);
    EXPECT_EQ(sounds[1].hz, 900);
    EXPECT_NEAR(sounds[1].length, 0.3, 0.05) << Describe(sounds);
    EXPECT_EQ(owner.block().ErrCnt, 0);
}

TEST_F(CompanionPlayback, SameNumberAgainIsPassedWithoutSound) {
    AddVoices({{"045.WAV", 700, 0.3}});
    StartCompanion();
    ReadAndWait(45);
    owner.channel().AppendNumber(45);
    const int slot = owner.NewestSlot();
    ASSERT_TRUE(WaitUntil([&] { return owner.block().Ring[slot].RdF == speech::kRdPassed; }));
    EXPECT_EQ(owner.block().PntRd, owner.block().PntWr);
}

TEST_F(CompanionPlayback, EndOfMonitoringDuringAReadingLetsTheNumberFinish) {
    AddVoices({{"1000.WAV", 500, 0.8}, {"800.WAV", 700, 0.8}});
    StartCompanion();
    owner.channel().AppendNumber(1800);
    const int slot = owner.NewestSlot();
    ASSERT_TRUE(WaitUntil([&] { return owner.block().Ring[slot].RdF == speech::kRdStarted; }));
    const std::int32_t pntRd = owner.block().PntRd;
    speech::EndCompanionMonitoring(&owner.channel());
    // Detached at once, the number still finished, then the program ends without writing
    // into a block that a new run may already use.
    EXPECT_TRUE(WaitUntil([&] { return owner.block().StbyF == 0; }, 500));
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }));
    EXPECT_EQ(owner.block().Ring[slot].RdF, speech::kRdStarted);
    EXPECT_EQ(owner.block().PntRd, pntRd);
    EXPECT_EQ(owner.block().ErrCnt, 0);
}
