/*
 * Walks the chunks of a RIFF file held in memory, takes the format from one and the sound from
 * another, and converts the samples to 16 bits. ReadFormat() lifts the fields out of the bytes
 * without judging them; ParseWav() then checks that they agree, and Sample() relies on those
 * checks to find a sample's bytes. The caller's sound is written once no check can fail any more.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace zanto::platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xfffe;
// A voice file of several minutes is a mistake; refuse to hold more than this in memory.
constexpr std::size_t kMaxFrames = std::size_t{48000} * 600;

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more cannot overflow
// a signed int. The bytes 44 ac 00 00 give 0xac44, which is 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) {
        return std::nullopt;
    }
    Format format;
    format.tag = Le16(&chunk[0]);
    format.channels = Le16(&chunk[2]);
    // Capped at 2^30 so that a huge unsigned rate does not turn negative as an int.
    format.sampleRate = static_cast<int>(std::min<std::uint32_t>(Le32(&chunk[4]), 1u << 30));
    format.blockAlign = Le16(&chunk[12]);
    format.bits = Le16(&chunk[14]);
    // The extensible form names the real format in the first two bytes of its sub-format GUID.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) {
        // A shorter extensible chunk keeps its own tag, which ParseWav() then refuses as not PCM.
        format.tag = Le16(&chunk[24]);
    }
    return format;
}

// One sample as 16 bits: the high bits of wider integers, 8-bit samples are unsigned.
std::int16_t Sample(const std::uint8_t* p, const Format& format) {
    if (format.tag == kFormatFloat) {
        float value = 0;
        // Copied, since a sample in the file's bytes need not be aligned for a float.
        std::memcpy(&value, p, sizeof value);
        if (!std::isfinite(value)) {
            return 0;
        }
        // Clamped before the narrowing: 0.5 gives 16384, while 1.0 would give 32768, one too many,
        // and becomes 32767.
        return static_cast<std::int16_t>(std::lrint(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
    }
    // ParseWav() has ruled out zero channels and left 1 to 4 bytes for a sample.
    const int bytes = format.blockAlign / format.channels;
    if (bytes == 1) {
        // 0 gives -32768, 128 gives silence and 255 gives 32512.
        return static_cast<std::int16_t>((p[0] - 128) * 256);
    }
    // The last two bytes are the highest ones: the 24-bit sample 56 34 12 gives 0x1234.
    return static_cast<std::int16_t>(p[bytes - 1] << 8 | p[bytes - 2]);
}

} // namespace

WavStatus ParseWav(std::span<const std::uint8_t> bytes, PcmSound& sound, std::string* reason) {
    const auto fail = [reason](WavStatus status, const char* why) {
        if (reason) {
            *reason = why;
        }
        return status;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return fail(WavStatus::NotWave, "not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // The walk ends at the sound, so the format has to come before it. The loop's condition also
    // keeps the subtraction below from wrapping.
    while (at + 8 <= bytes.size() && !haveData) {
        const std::uint8_t* header = &bytes[at];
        const std::size_t size = std::min<std::size_t>(Le32(header + 4), bytes.size() - at - 8);
        const std::span<const std::uint8_t> chunk = bytes.subspan(at + 8, size);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            format = ReadFormat(chunk);
            if (!format) {
                return fail(WavStatus::NotWave, "the format chunk is too short");
            }
        } else if (std::memcmp(header, "data", 4) == 0) {
            data = chunk;
            haveData = true;
        }
        // Chunks are padded to an even size.
        at += 8 + size + (size & 1);
    }
    if (!format) {
        return fail(WavStatus::NotWave, "the file has no format chunk");
    }
    if (!haveData) {
        return fail(WavStatus::NotWave, "the file has no data chunk");
    }
    const bool integer = format->tag == kFormatPcm && format->bits >= 8 && format->bits <= 32;
    const bool floating = format->tag == kFormatFloat && format->bits == 32;
    if (!integer && !floating) {
        return fail(WavStatus::Unsupported, "the sound is not PCM");
    }
    if (format->channels < 1 || format->channels > 8 || format->sampleRate <= 0 ||
        format->blockAlign != format->channels * ((format->bits + 7) / 8)) {
        return fail(WavStatus::Unsupported, "the format's numbers do not fit together");
    }
    // The check above makes the divisor at least 1. A last frame that is cut off is dropped: 1003
    // bytes of 4-byte frames give 250 frames.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format->blockAlign);
    if (frames > kMaxFrames) {
        return fail(WavStatus::Unsupported, "the sound is too long");
    }
    const auto channels = static_cast<std::size_t>(format->channels);
    const std::size_t sampleBytes = static_cast<std::size_t>(format->blockAlign) / channels;
    // A refused file leaves the caller's sound as it was. An empty data chunk is Ok and gives no
    // samples.
    sound.sampleRate = format->sampleRate;
    sound.channels = format->channels;
    sound.samples.resize(frames * channels);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        sound.samples[i] = Sample(&data[i * sampleBytes], *format);
    }
    return WavStatus::Ok;
}

} // namespace zanto::platform
