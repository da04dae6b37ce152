// Sound through the waveform-audio output device.
#include "platform/stream_wav_player.h"
#include "platform/wave_out_stream.h"

namespace zanto::platform {

namespace {

class WaveOutSystem final : public PcmSystem {
public:
    // The player asks this when a file is opened, before there is an output. Counting devices does
    // not open one; that happens in WaveOutStream::Start().
    bool Ready(std::string* error) override {
        if (waveOutGetNumDevs() > 0) {
            return true;
        }
        if (error) {
            *error = "サウンドデバイスがありません。";
        }
        return false;
    }

    // The stream is made without a device, and the player starts it before appending sound.
    std::unique_ptr<PcmOutput> NewOutput(PcmFormat format) override { return std::make_unique<WaveOutStream>(format); }
};

} // namespace

std::unique_ptr<WavPlayer> CreateWavPlayer() {
    return CreateStreamWavPlayer(std::make_unique<WaveOutSystem>());
}

} // namespace zanto::platform
