// Sound through the desktop sound server: PulseAudio, or PipeWire's PulseAudio service.
#include "platform/pcm_stream.h"
#include "platform/pulse_connection.h"
#include "platform/stream_wav_player.h"

namespace zanto::platform {

namespace {

// Holds one connection for its whole life and hands it to each output, so the check in Ready() and
// the streams made later use the same one.
class PulseSystem final : public PcmSystem {
public:
    PulseSystem() : connection_(PulseConnection::Shared()) {}

    bool Ready(std::string* error) override { return connection_->Connect(error); }

    std::unique_ptr<PcmOutput> NewOutput(PcmFormat format) override {
        return std::make_unique<PcmStream>(connection_, format);
    }

private:
    std::shared_ptr<PulseConnection> connection_;
};

} // namespace

// wav_player_windows.cpp defines this function too, so a program links one of the two.
std::unique_ptr<WavPlayer> CreateWavPlayer() {
    return CreateStreamWavPlayer(std::make_unique<PulseSystem>());
}

} // namespace zanto::platform
