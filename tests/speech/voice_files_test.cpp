/*
 * Covers finding voice files on disk and choosing which of them to play for a number. The scanning
 * tests fill a temporary directory, then check which names count, how they are sorted and what the
 * scan publishes to a channel. The composing tests touch no disk: a predicate says which numbers
 * have a file, and the result is an ordered list of names or a series of calls to a play callback.
 * Flags in an inventory are 1 for present and -1 for absent, while the ready flag is 1 or 0.
 */
#include "speech/voice_compose.h"
#include "speech/voice_files.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zanto::speech;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A directory of its own for one test, removed with its contents when the object goes out of
// scope.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/zanto-voice-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }

    // Four bytes are enough, since the functions tested here judge a file by its name and not by
    // its sound data.
    void Touch(const std::string& name) const { std::ofstream(path + "/" + name) << "RIFF"; }

    std::string path;
};

IsPresentFn AllPresent() {
    return [](std::int32_t) { return true; };
}

// A set without a file for 345, which forces the number to be split. It denies 1000 as well.
IsPresentFn PresentUpTo100() {
    return [](std::int32_t n) { return n <= 100; };
}

} // namespace

TEST(VoiceFiles, ScanFollowsTheNameRules) {
    TempDir dir;
    // Only names of three or four digits ending in .wav, in any case, count as numbers. That
    // leaves out 45.wav and 00123.wav; 2000.wav has the right form but lies above the range, and
    // 1000.wav and MISS.WAV go to flags of their own.
    for (const char* name : {"045.wav", "0046.WAV", "047.Wav", "45.wav", "12a.wav", "2000.wav", "1000.wav", "MISS.WAV",
                             "048.mp3", "049.wav.bak", "00123.wav"}) {
        dir.Touch(name);
    }
    mkdir((dir.path + "/050.wav").c_str(), 0700); // a directory is not a voice file

    std::string error;
    auto channel = MonitorChannel::Create(&error, "ZantoTest_scan_" + std::to_string(getpid()));
    ASSERT_TRUE(channel) << error;
    // Given a channel, the scan publishes its result there as well as returning it, so both are
    // checked below. With a null channel it only returns the inventory.
    const WavInventory inventory = ScanWavDir(dir.path, channel.get());

    std::vector<int> present;
    for (int n = 0; n < kWavNumbers; ++n) {
        if (inventory.wavExist[static_cast<std::size_t>(n)] == 1)
            present.push_back(n);
        else
            EXPECT_EQ(inventory.wavExist[static_cast<std::size_t>(n)], -1);
    }
    EXPECT_THAT(present, ElementsAre(45, 46, 47));
    EXPECT_EQ(inventory.wav1000Exist, 1);
    EXPECT_EQ(inventory.missExist, 1);
    EXPECT_EQ(inventory.wavReady, 0);

    const SpeechChannel& block = channel->block();
    EXPECT_STREQ(block.WavDfPath, dir.path.c_str());
    EXPECT_EQ(block.WavExist[45], 1);
    EXPECT_EQ(block.WavExist[44], -1);
    EXPECT_EQ(block.Wav1000Exist, 1);
    EXPECT_EQ(block.MissExist, 1);
}

TEST(VoiceFiles, ListIsSortedByNameWithNumbersByValue) {
    TempDir dir;
    // Written out of order, as a directory hands back its entries in an order of its own.
    for (const char* name : {"660.wav", "962.wav", "Miss.wav", "164.wav", "1000.WAV", "b.wav", "099.WAV", "045.wav",
                             "A.wav", "100.wav", "note.txt", "wav10.wav", "wav9.wav"}) {
        dir.Touch(name);
    }
    // Sorting by plain text would put 1000.WAV right after 100.wav, and wav10.wav before wav9.wav.
    // Letters compare without regard to case, so b.wav comes before Miss.wav. Names the scan
    // ignores, such as b.wav, are still listed.
    EXPECT_THAT(ListWavFiles(dir.path), ElementsAre("045.wav", "099.WAV", "100.wav", "164.wav", "660.wav", "962.wav",
                                                    "1000.WAV", "A.wav", "b.wav", "Miss.wav", "wav9.wav", "wav10.wav"));
}

TEST(VoiceFiles, ReadyNeedsZeroToHundredThousandAndMiss) {
    TempDir dir;
    for (int n = 0; n <= 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.wav", n);
        dir.Touch(name);
    }
    dir.Touch("1000.WAV");
    // The 101 numbers and 1000 are there, but the miss file is not, so the set is not ready yet.
    EXPECT_EQ(ScanWavDir(dir.path, nullptr).wavReady, 0);
    dir.Touch("miss.wav");
    EXPECT_EQ(ScanWavDir(dir.path, nullptr).wavReady, 1);
    // Taking away the last number of the range shows that 100 itself is required.
    unlink((dir.path + "/100.wav").c_str());
    EXPECT_EQ(ScanWavDir(dir.path, nullptr).wavReady, 0);

    // A directory that does not exist gives an inventory with nothing present instead of an error.
    const WavInventory missing = ScanWavDir(dir.path + "/absent", nullptr);
    EXPECT_EQ(missing.wavExist[0], -1);
    EXPECT_EQ(missing.wav1000Exist, -1);
    EXPECT_EQ(missing.missExist, -1);
    EXPECT_EQ(missing.wavReady, 0);
}

TEST(VoiceFiles, NameNumbers) {
    // This function looks only at the digits before the dot: 9999 is accepted although the scan
    // keeps no such number, and the extension .xyz is not refused. Callers have to check range and
    // extension themselves.
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"045.WAV", 45},           {"0045.wav", 45},           {"9999.wav", 9999},          {"45.wav", std::nullopt},
        {"12a.wav", std::nullopt}, {"Miss.wav", std::nullopt}, {"00045.wav", std::nullopt}, {"045.xyz", 45}};
    for (const auto& c : cases)
        EXPECT_EQ(VoiceFileNumber(c.name), c.number) << c.name;
}

TEST(VoiceFiles, ResolvePrefersTheExactNameThenAnyCase) {
    TempDir dir;
    dir.Touch("045.wav");
    dir.Touch("miss.WAV");
    dir.Touch("300.WAV");
    // An exact match comes first, then a name that differs only in case. With neither, the
    // requested name is returned under the directory, so a returned path does not prove that the
    // file exists.
    EXPECT_EQ(ResolveVoiceFile(dir.path, "300.WAV"), dir.path + "/300.WAV");
    EXPECT_EQ(ResolveVoiceFile(dir.path, "045.WAV"), dir.path + "/045.wav");
    EXPECT_EQ(ResolveVoiceFile(dir.path, "Miss.wav"), dir.path + "/miss.WAV");
    EXPECT_EQ(ResolveVoiceFile(dir.path, "007.WAV"), dir.path + "/007.WAV");
}

// One thousand is 1000.WAV alone, and more thousands put their digit in front: 2000 gives 002 and
// 1000. The ten-thousands digit is dropped, so 12345 is read as 2345.
TEST(VoiceCompose, WholeNumberRule) {
    const struct {
        std::int32_t number;
        // With the full set, 345 is a single file. From 1000 up the rest is split even so: 9999
        // ends in 900 and 099, not in 999. With the small set 345 becomes 300 and 045, and 300.WAV
        // is named although the predicate denies it.
        bool fullSet;
        std::vector<std::string> files;
    } cases[] = {
        {7, true, {"007.WAV"}},
        {45, true, {"045.WAV"}},
        {345, true, {"345.WAV"}},
        {1000, true, {"1000.WAV"}},
        {1001, true, {"1000.WAV", "001.WAV"}},
        {1300, true, {"1000.WAV", "300.WAV"}},
        {2000, true, {"002.WAV", "1000.WAV"}},
        {9999, true, {"009.WAV", "1000.WAV", "900.WAV", "099.WAV"}},
        {12345, true, {"002.WAV", "1000.WAV", "300.WAV", "045.WAV"}},
        {345, false, {"300.WAV", "045.WAV"}},
        {0, false, {"000.WAV"}},
        {-3, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ComposeFileNames(c.number, c.fullSet ? AllPresent() : PresentUpTo100()), ElementsAreArray(c.files))
            << c.number;
    // Zero needs its own file. Without 000.WAV the list is empty, as it is for a negative number.
    EXPECT_TRUE(ComposeFileNames(0, [](std::int32_t) { return false; }).empty());
}

TEST(VoiceCompose, DigitRule) {
    // Stands for a digit that could not be read. It is spoken as Miss.wav followed by the file for
    // its place, so {x, 5} gives Miss, 010, 005; in the units there is no place file. A zero is
    // silent, and an unreadable first digit of five is left out.
    const std::int32_t x = -1;
    const struct {
        std::vector<std::int32_t> digits;
        std::vector<std::string> files;
    } cases[] = {
        {{4, x}, {"040.WAV", "Miss.wav"}},
        {{x, 5}, {"Miss.wav", "010.WAV", "005.WAV"}},
        {{1, 0, x}, {"100.WAV", "Miss.wav"}},
        {{3, x, 0, 7}, {"003.WAV", "1000.WAV", "Miss.wav", "100.WAV", "007.WAV"}},
        {{x, 2, 0, 0, 1}, {"002.WAV", "1000.WAV", "001.WAV"}},
        {{1, x, 3, 4, 5}, {"Miss.wav", "1000.WAV", "300.WAV", "040.WAV", "005.WAV"}},
        {{1, 1, 1, 1}, {"1000.WAV", "100.WAV", "010.WAV", "001.WAV"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(DigitFileNames(c.digits), ElementsAreArray(c.files)) << ::testing::PrintToString(c.digits);
}

TEST(VoiceCompose, ComposeStopsAtTheFirstFailedPlaySpeakDigitsDoesNot) {
    std::vector<std::string> played;
    // Records the name before failing, so the list also shows the file at which a reading stopped.
    auto failOn1000 = [&](const std::string& name) {
        played.push_back(name);
        return name != "1000.WAV";
    };
    EXPECT_FALSE(ComposeNumber(2345, AllPresent(), failOn1000));
    EXPECT_THAT(played, ElementsAre("002.WAV", "1000.WAV"));

    played.clear();
    EXPECT_TRUE(ComposeNumber(345, AllPresent(), failOn1000));
    EXPECT_THAT(played, ElementsAre("345.WAV"));

    played.clear();
    const std::int32_t digits[] = {3, -1, 0, 7};
    // The flag selects the digit rule, and the number 3007 is then not used: the list has
    // Miss.wav, which the number alone could not give. The failure at 1000.WAV does not stop the
    // files after it.
    SpeakDigits(digits, true, 3007, AllPresent(), failOn1000);
    EXPECT_THAT(played, ElementsAre("003.WAV", "1000.WAV", "Miss.wav", "100.WAV", "007.WAV"));

    played.clear();
    const std::int32_t readable[] = {3, 4, 5};
    // With the flag off the digits are ignored and 345 goes through the whole-number rule.
    SpeakDigits(readable, false, 345, PresentUpTo100(), failOn1000);
    EXPECT_THAT(played, ElementsAre("300.WAV", "045.WAV"));
}
