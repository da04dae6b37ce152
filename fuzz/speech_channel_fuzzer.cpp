// Feeds arbitrary bytes, as a damaged or hostile peer could leave them, into a real
// shared-memory speech channel and runs both programs' operations on it in an order the
// input chooses. Only a number taken from the newest entry of a ring pointer inside the ring
// is ever spoken, never a negative one; texts come out bounded and every write stays inside
// the block.
#include "speech/speech_channel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

using namespace zanto::speech;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

struct Channels {
    std::unique_ptr<MonitorChannel> monitor;
    std::unique_ptr<CompanionChannel> companion;
};

Channels& Open() {
    static Channels channels = [] {
        // A name of this process's own, so that runs side by side never meet.
        const std::string name = "ZantoFuzz_" + std::to_string(::getpid());
        Channels made;
        std::string error;
        made.monitor = MonitorChannel::Create(&error, name);
        Require(made.monitor != nullptr);
        made.companion = CompanionChannel::Attach(0x1234, &error, name);
        Require(made.companion != nullptr);
        return made;
    }();
    return channels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t opBytes = 16;
    Channels& channels = Open();
    SpeechChannel& block = channels.monitor->block();
    std::memset(&block, 0, sizeof block);
    if (size > opBytes) {
        std::memcpy(&block, data + opBytes, std::min(size - opBytes, sizeof block));
    }
    std::int32_t lastSpoken = -1;
    for (std::size_t i = 0; i < std::min(size, opBytes); ++i) {
        const std::uint8_t op = data[i];
        switch (op % 8) {
        case 0: {
            const SpeechChannel& seen = channels.companion->block();
            const std::int32_t written = seen.PntWr;
            const bool inRing = written >= 0 && written < kRingSlots;
            const std::int32_t newest = inRing ? seen.Ring[NewestSlot(written)].Su : -1;
            int calls = 0;
            PollChannel(*channels.companion, lastSpoken, [&](std::int32_t number) {
                Require(inRing && number == newest && number >= 0);
                ++calls;
                return (op & 0x80) == 0;
            });
            Require(calls <= 1);
            break;
        }
        case 1:
            channels.monitor->AppendNumber(static_cast<std::int32_t>(op) * 37);
            Require(block.PntWr >= 0 && block.PntWr < kRingSlots);
            break;
        case 2:
            channels.monitor->BeginMonitoring();
            break;
        case 3:
            channels.monitor->EndMonitoring();
            Require(block.CallWnd == 0 && block.OnMonitF == 0);
            break;
        case 4:
            channels.companion->ReportError(std::string(reinterpret_cast<const char*>(data), std::min(size, opBytes)));
            Require(std::memchr(block.ErrMsg, 0, sizeof block.ErrMsg) != nullptr);
            break;
        case 5:
            Require(channels.monitor->ErrMsg().size() <= sizeof block.ErrMsg * 3);
            Require(channels.companion->WavDir().size() <= sizeof block.WavDfPath * 3);
            break;
        case 6:
            for (const std::int32_t n : {-1, 0, op * 4, kWavNumbers - 1, kWavNumbers}) {
                const bool exists = channels.companion->WavExists(n);
                Require(!exists || (n >= 0 && n < kWavNumbers && block.WavExist[n] == 1));
            }
            break;
        default:
            channels.companion->HasEntries();
            channels.monitor->ErrCnt();
            channels.monitor->CallWnd();
            break;
        }
    }
    return 0;
}
