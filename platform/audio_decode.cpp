/*
 * Derives playing time from the sample count: 96000 interleaved stereo samples at 48000 Hz last
 * 1.0 second.
 */
#include "platform/audio_decode.h"

namespace zanto::platform {

double PcmSound::Seconds() const {
    if (sampleRate <= 0 || channels <= 0) {
        return 0;
    }
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

} // namespace zanto::platform
