// The WAV reader against files written by sox from one 16-bit tone (tone_s16.raw holds its
// samples), in the shapes voice files come in.
#include "platform/bounded_file.h"
#include "platform/wav_file.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace zanto::platform;

namespace {

// Reads at most 1 MiB. A failed read is recorded but does not stop the test, because gtest's
// ASSERT macros cannot be used in a function that returns a value; the caller then goes on with
// whatever bytes came back.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    const BoundedFile file = ReadBoundedFile(ZANTO_TEST_DATA_DIR "/fixtures/wav/" + name, 1 << 20);
    EXPECT_EQ(file.status, BoundedFileStatus::Ok) << name << ": " << file.reason;
    return file.bytes;
}

// Takes the bytes as 16-bit samples in the machine's own byte order, which suits a little-endian
// host. The count is halved first, so an odd last byte would be left out of the copy.
std::vector<std::int16_t> ToneSamples() {
    const std::vector<std::uint8_t> raw = Fixture("tone_s16.raw");
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

} // namespace

TEST(WavFile, ReadsEveryPcmShapeAsTheSixteenBitSamples) {
    const std::vector<std::int16_t> tone = ToneSamples();
    // Stops here if the reference is not whole, since the loops below index into it.
    ASSERT_EQ(tone.size(), 400u);
    const struct {
        const char* file;
        int channels;
        int tolerance; // what the file's own resolution loses
    } cases[] = {
        {"tone_s16.wav", 1, 0},        {"tone_u8.wav", 1, 256},
        {"tone_s24_stereo.wav", 2, 0}, // extensible format, with a fact chunk
        {"tone_s32.wav", 1, 0},        {"tone_f32.wav", 1, 1},
    };
    // Samples are interleaved, so a stereo file holds 800 for the tone's 400. Dividing i by the
    // channel count gives the frame: in stereo, samples 6 and 7 are both compared with tone[3].
    // The tolerance of 256 is one 8-bit step on the 16-bit scale.
    for (const auto& c : cases) {
        PcmSound sound;
        std::string reason;
        ASSERT_EQ(ParseWav(Fixture(c.file), sound, &reason), WavStatus::Ok) << c.file << ": " << reason;
        EXPECT_EQ(sound.sampleRate, 8000) << c.file;
        ASSERT_EQ(sound.channels, c.channels) << c.file;
        ASSERT_EQ(sound.samples.size(), tone.size() * c.channels) << c.file;
        for (std::size_t i = 0; i < sound.samples.size(); ++i)
            ASSERT_LE(std::abs(sound.samples[i] - tone[i / c.channels]), c.tolerance) << c.file << " sample " << i;
    }
}

TEST(WavFile, SkipsOddChunksAndReadsWhatThereIsOfACutDataChunk) {
    std::vector<std::uint8_t> bytes = Fixture("tone_s16.wav");
    // A three-byte chunk and its pad byte before the data.
    const std::uint8_t extra[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, then 8 + 16 of format
    // chunk. Without skipping the pad byte after the odd chunk, the reader would look for the next
    // chunk one byte early.
    bytes.insert(bytes.begin() + 36, std::begin(extra), std::end(extra));
    PcmSound sound;
    std::string reason;
    ASSERT_EQ(ParseWav(bytes, sound, &reason), WavStatus::Ok) << reason;
    EXPECT_EQ(sound.samples, ToneSamples());

    // Keeps the data chunk's 8-byte header and 101 of its bytes, while the header still states the
    // full length. That is 50 whole samples and half of another, which is dropped.
    bytes.resize(36 + sizeof extra + 8 + 101);
    // The same sound is passed again, so its earlier samples must be replaced and not added to.
    ASSERT_EQ(ParseWav(bytes, sound, &reason), WavStatus::Ok) << reason;
    const std::vector<std::int16_t> tone = ToneSamples();
    EXPECT_EQ(sound.samples, std::vector<std::int16_t>(tone.begin(), tone.begin() + 50));
}

TEST(WavFile, RefusesWhatIsNoPcmWaveSayingWhy) {
    const std::vector<std::uint8_t> wav = Fixture("tone_s16.wav");
    const std::string text = "this is not a wave file";
    std::vector<std::uint8_t> badAlign = wav;
    // Byte 32 is the low byte of the format chunk's block alignment, which should be 2 here.
    badAlign[32] = 3; // three bytes a frame for one 16-bit channel
    // The cuts fall at chunk borders or inside one: 12 bytes end after "WAVE", 36 after the whole
    // format chunk, and 30 leave only 10 of that chunk's 16 bytes.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        WavStatus status;
    } cases[] = {
        {"text", {text.begin(), text.end()}, WavStatus::NotWave},
        {"header only", {wav.begin(), wav.begin() + 12}, WavStatus::NotWave},
        {"no data chunk", {wav.begin(), wav.begin() + 36}, WavStatus::NotWave},
        {"short format chunk", {wav.begin(), wav.begin() + 30}, WavStatus::NotWave},
        {"compressed", Fixture("tone_adpcm.wav"), WavStatus::Unsupported},
        {"frame size", badAlign, WavStatus::Unsupported},
    };
    for (const auto& c : cases) {
        PcmSound sound;
        std::string reason;
        EXPECT_EQ(ParseWav(c.bytes, sound, &reason), c.status) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}
