// The monitor cycle's voice output over the speech channel and the companion program.
#pragma once

#include "monitor/monitor_ports.h"
#include "platform/process_spawn.h"
#include "prompt/user_prompt.h"
#include "speech/speech_channel.h"
#include "speech/view_voice_player.h"

#include <string>

namespace zanto::monitor {

class CompanionVoicePort final : public VoicePort {
public:
    // `channel` may be null (its creation failed). `inventory` is the monitoring program's
    // last WAV scan and is read at every call. `viewPlayer` is the program's own playback,
    // with which the monitor test reads numbers itself.
    CompanionVoicePort(speech::MonitorChannel* channel, const speech::WavInventory& inventory, UserPrompt& prompt,
                       std::string programDir, speech::ViewVoicePlayer& viewPlayer);

    // The view closes the channel before the port goes: from then on there is none.
    void DropChannel();

    bool PrepareVoiceStart(bool visible) override;
    bool CompanionFailed(QString& errorText) override;
    void BeginMonitoring() override;
    void AppendValue(std::int32_t value) override;
    void EndMonitoring() override;
    bool WavReady() override;
    void SpeakDigits(std::span<const std::int32_t> digits, bool unreadable, std::int32_t value) override;

private:
    speech::MonitorChannel* channel_;
    const speech::WavInventory& inventory_;
    UserPrompt& prompt_;
    std::string programDir_;
    speech::ViewVoicePlayer& viewPlayer_;
    platform::EndedFlag launched_; // the companion this program started last, until it attaches
};

} // namespace zanto::monitor
