// Reads RIFF WAVE files of PCM sound without a codec library: integer samples of 8 to 32
// bits and 32-bit float, converted to the 16-bit samples the players take.
#pragma once

#include "platform/audio_decode.h"

#include <cstdint>
#include <span>
#include <string>

namespace zanto::platform {

enum class WavStatus {
    Ok,
    NotWave,     // not a RIFF WAVE file, or one without its format or data
    Unsupported, // a WAVE file of compressed sound, or of a shape no player takes
};

// The sound of a whole file's bytes. Anything but Ok leaves a reason in `reason`. A data
// chunk cut short (a file still being written) gives the frames that are there.
WavStatus ParseWav(std::span<const std::uint8_t> bytes, PcmSound& sound, std::string* reason);

} // namespace zanto::platform
