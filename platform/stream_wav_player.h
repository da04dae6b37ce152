// The WAV player over the PCM streams of a sound system.
#pragma once

#include "platform/pcm_output.h"
#include "platform/wav_player.h"

#include <memory>

namespace zanto::platform {

std::unique_ptr<WavPlayer> CreateStreamWavPlayer(std::unique_ptr<PcmSystem> system);

} // namespace zanto::platform
