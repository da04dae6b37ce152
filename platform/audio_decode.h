// Decodes a sound file into 16-bit PCM for playback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::platform {

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples; // interleaved frames

    double Seconds() const;
};

// False with a readable reason in `error` when the file cannot be opened or decoded.
bool DecodeSoundFile(const std::string& path, PcmSound& sound, std::string* error);

} // namespace zanto::platform
