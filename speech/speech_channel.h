// The shared-memory record between Zanto and ZantoCall: its byte layout and both
// programs' operations on it. The block is written by another process, so every
// index and text taken from it is checked before use.
#pragma once

#include "platform/shared_memory.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zanto::speech {

static_assert(std::endian::native == std::endian::little, "the channel layout is little-endian");

inline constexpr const char* kSpeechChannelName = "ZantoComm_shared_memory";
inline constexpr int kRingSlots = 1024;
inline constexpr int kWavNumbers = 1000;

// Read states of a ring entry.
inline constexpr std::int32_t kRdUnread = 0;
inline constexpr std::int32_t kRdStarted = 1;
inline constexpr std::int32_t kRdCompleted = 2;
inline constexpr std::int32_t kRdPassed = -1;

struct SpeechEntry {
    std::int32_t Su;  // the number, >= 0
    std::int32_t RdF; // kRd* read state
    char Time[8];     // "mm:ss" of the write, zero-terminated
};

struct SpeechChannel {
    char WavDfPath[256];                // CP932
    std::int32_t WavExist[kWavNumbers]; // 1 present, -1 missing
    std::int32_t Wav1000Exist;
    std::int32_t MissExist;
    std::int32_t WavReady;
    std::int32_t OnMonitF;
    std::int32_t WrCnt;
    std::int32_t PntWr;
    std::int32_t PntRd;
    std::int32_t StbyF;
    std::int32_t ErrCnt;
    char ErrMsg[512];      // CP932
    std::uint32_t CallWnd; // the companion's X11 window id, 0 = none
    SpeechEntry Ring[kRingSlots];
};

static_assert(sizeof(SpeechEntry) == 16);
static_assert(offsetof(SpeechEntry, Su) == 0);
static_assert(offsetof(SpeechEntry, RdF) == 4);
static_assert(offsetof(SpeechEntry, Time) == 8);
static_assert(sizeof(SpeechChannel) == 21192);
static_assert(offsetof(SpeechChannel, WavDfPath) == 0);
static_assert(offsetof(SpeechChannel, WavExist) == 256);
static_assert(offsetof(SpeechChannel, Wav1000Exist) == 4256);
static_assert(offsetof(SpeechChannel, MissExist) == 4260);
static_assert(offsetof(SpeechChannel, WavReady) == 4264);
static_assert(offsetof(SpeechChannel, OnMonitF) == 4268);
static_assert(offsetof(SpeechChannel, WrCnt) == 4272);
static_assert(offsetof(SpeechChannel, PntWr) == 4276);
static_assert(offsetof(SpeechChannel, PntRd) == 4280);
static_assert(offsetof(SpeechChannel, StbyF) == 4284);
static_assert(offsetof(SpeechChannel, ErrCnt) == 4288);
static_assert(offsetof(SpeechChannel, ErrMsg) == 4292);
static_assert(offsetof(SpeechChannel, CallWnd) == 4804);
static_assert(offsetof(SpeechChannel, Ring) == 4808);

// The inventory of a WAV directory as the channel carries it.
struct WavInventory {
    WavInventory() { wavExist.fill(-1); }

    std::array<std::int32_t, kWavNumbers> wavExist;
    std::int32_t wav1000Exist = -1;
    std::int32_t missExist = -1;
    std::int32_t wavReady = 0;

    friend bool operator==(const WavInventory&, const WavInventory&) = default;
};

// The newest slot for a write pointer: the one just before it, wrapping to the last slot.
inline int NewestSlot(int pntWr) {
    return pntWr == 0 ? kRingSlots - 1 : pntWr - 1;
}

// Zanto's side: owns the block from the creation of its main view until the view goes.
class MonitorChannel {
public:
    // Creates the block (re-initialising a stale one) and zero-fills it. Tests pass a
    // name of their own so that they never meet a running program.
    static std::unique_ptr<MonitorChannel> Create(std::string* error, const std::string& name = kSpeechChannelName);

    // Publishes the WAV directory (UTF-8) and the inventory of its last scan. False when
    // the directory cannot be held by the field (too long or not CP932); the field is then
    // left empty and the inventory is still published.
    bool PublishInventory(std::string_view wavDirUtf8, const WavInventory& inventory);
    void BeginMonitoring();
    // Appends a number with the minutes and seconds of `localTime`.
    void AppendNumber(std::int32_t number, const std::tm& localTime);
    void AppendNumber(std::int32_t number);
    // Clears OnMonitF, then takes the attached companion's window out of CallWnd and
    // returns it (0 when none was attached) so that the caller can ask it to close.
    std::uint32_t EndMonitoring();

    std::int32_t ErrCnt() const;
    std::string ErrMsg() const; // UTF-8
    std::uint32_t CallWnd() const;

    SpeechChannel& block() { return *block_; }
    const SpeechChannel& block() const { return *block_; }

private:
    explicit MonitorChannel(std::unique_ptr<platform::SharedMemory> memory);

    std::unique_ptr<platform::SharedMemory> memory_;
    SpeechChannel* block_;
};

// ZantoCall's side: opens an existing block and keeps it mapped until the process ends.
class CompanionChannel {
public:
    // Opens the block (never creates it) and announces the companion: CallWnd = window,
    // StbyF = 1, ErrCnt = 0, ErrMsg empty.
    static std::unique_ptr<CompanionChannel> Attach(std::uint32_t window, std::string* error,
                                                    const std::string& name = kSpeechChannelName);

    // CallWnd = 0, then StbyF = 0. Nothing is written to the block after this.
    void Detach();
    bool Detached() const { return detached_; }
    // True once the monitoring program has removed the block (or made a new one).
    bool Orphaned() const;
    // Counts one playback error and stores its text (UTF-8; cut to the field, characters
    // CP932 cannot hold become '?').
    void ReportError(std::string_view textUtf8);

    // The channel has entries to poll: monitoring runs and something was written.
    bool HasEntries() const;
    // The WAV directory published by Zanto, as UTF-8.
    std::string WavDir() const;
    // Whether the last scan found the voice file of n (0..999).
    bool WavExists(std::int32_t n) const;

    SpeechChannel& block() { return *block_; }
    const SpeechChannel& block() const { return *block_; }

private:
    explicit CompanionChannel(std::unique_ptr<platform::SharedMemory> memory);

    std::unique_ptr<platform::SharedMemory> memory_;
    SpeechChannel* block_;
    bool detached_ = false;
};

// Reads a number aloud; false when the reading failed or was cut short.
using SpeakNumberFn = std::function<bool(std::int32_t number)>;

// The companion's poll: only the newest entry counts; a number equal to `lastSpoken`
// is passed (RdF -1), any other is read aloud through `speak`. Returns true only when a
// number was read successfully. A write pointer outside the ring is not followed.
bool PollChannel(CompanionChannel& channel, std::int32_t& lastSpoken, const SpeakNumberFn& speak);

} // namespace zanto::speech
