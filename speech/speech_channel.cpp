/*
 * Carries numbers from a writing program to a speaking one through a single shared-memory block.
 * MonitorChannel creates the block, publishes which voice files exist and appends numbers to a
 * ring; CompanionChannel opens the same block, registers its window and counts errors back.
 * PollChannel compares PntWr with PntRd, takes the newest entry, marks its read state and moves
 * PntRd up. BeginMonitoring resets both pointers, so it has to come before the first AppendNumber
 * of a run.
 */
#include "speech/speech_channel.h"

#include "platform/local_time.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace zanto::speech {

namespace {

// Every shared word is accessed atomically; the ring's publication uses release/acquire
// on PntWr so that an entry is complete before the companion can see it.
std::int32_t Load(const std::int32_t& field, std::memory_order order = std::memory_order_relaxed) {
    // std::atomic_ref needs a non-const object in C++20, hence the cast; the load itself writes
    // nothing.
    return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(field)).load(order);
}

void Store(std::int32_t& field, std::int32_t value, std::memory_order order = std::memory_order_relaxed) {
    std::atomic_ref<std::int32_t>(field).store(value, order);
}

std::uint32_t LoadWindow(const std::uint32_t& field) {
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(field)).load(std::memory_order_relaxed);
}

void StoreWindow(std::uint32_t& field, std::uint32_t value) {
    std::atomic_ref<std::uint32_t>(field).store(value, std::memory_order_relaxed);
}

// CP932 bytes of a UTF-8 text; characters CP932 cannot hold become '?'.
std::string ToCp932Lossy(std::string_view utf8) {
    if (auto whole = platform::Utf8ToCp932(utf8)) {
        return *whole;
    }
    // Slow path, one character at a time, so that a single unconvertible character costs one '?'
    // and not the whole text: "A" followed by a four-byte emoji gives "A?".
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the UTF-8 sequence, e.g. 0xE3 means 3 bytes. A stray
        // continuation byte (0x80 to 0xBF) counts as 1, so the loop still moves on.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        // A sequence cut off at the end of the text must not reach past it.
        length = std::min(length, utf8.size() - i);
        auto one = platform::Utf8ToCp932(utf8.substr(i, length));
        out += one ? *one : std::string("?");
        i += length;
    }
    return out;
}

} // namespace

// block_ is computed from the member memory_, as the parameter has been moved from by then. The
// header therefore has to keep memory_ declared before block_.
MonitorChannel::MonitorChannel(std::unique_ptr<platform::SharedMemory> memory)
    : memory_(std::move(memory)), block_(static_cast<SpeechChannel*>(memory_->data())) {}

std::unique_ptr<MonitorChannel> MonitorChannel::Create(std::string* error, const std::string& name) {
    auto memory = platform::SharedMemory::Create(name, sizeof(SpeechChannel), error);
    if (!memory) {
        return nullptr;
    }
    return std::unique_ptr<MonitorChannel>(new MonitorChannel(std::move(memory)));
}

bool MonitorChannel::PublishInventory(std::string_view wavDirUtf8, const WavInventory& inventory) {
    const auto path = platform::Utf8ToCp932(wavDirUtf8);
    const bool stored = path && platform::StoreField(block_->WavDfPath, sizeof block_->WavDfPath, *path);
    if (!stored) {
        // Clears the whole field, so that neither an earlier directory nor part of the new one is
        // left for WavDir to return.
        std::memset(block_->WavDfPath, 0, sizeof block_->WavDfPath);
    }
    for (int n = 0; n < kWavNumbers; ++n) {
        Store(block_->WavExist[n], inventory.wavExist[static_cast<std::size_t>(n)]);
    }
    Store(block_->Wav1000Exist, inventory.wav1000Exist);
    Store(block_->MissExist, inventory.missExist);
    Store(block_->WavReady, inventory.wavReady);
    return stored;
}

void MonitorChannel::BeginMonitoring() {
    // With WrCnt at 0, HasEntries stays false even though OnMonitF is set next. Old ring entries
    // are not erased: equal pointers are what keeps PollChannel away from them.
    Store(block_->WrCnt, 0);
    Store(block_->OnMonitF, 1);
    Store(block_->PntWr, 0, std::memory_order_release);
    Store(block_->PntRd, 0);
}

// Fills the slot PntWr points at, then advances PntWr, then raises WrCnt. The order matters: the
// release store of PntWr pairs with the acquire load in PollChannel, so the entry must be finished
// before it. The slot and the count are each read and written back in separate steps, which relies
// on a single writer.
void MonitorChannel::AppendNumber(std::int32_t number, const std::tm& localTime) {
    int slot = Load(block_->PntWr);
    if (slot < 0 || slot >= kRingSlots) {
        slot = 0; // only this program writes PntWr; never trust a damaged value
    }
    SpeechEntry& entry = block_->Ring[slot];
    Store(entry.Su, number);
    Store(entry.RdF, kRdUnread);
    char time[8];
    // Clamping keeps both parts at two digits, so the text takes 5 characters and its zero, 6 of
    // the 8 bytes. Second 60 is allowed because std::tm can hold a leap second.
    std::snprintf(time, sizeof time, "%02u:%02u", static_cast<unsigned>(std::clamp(localTime.tm_min, 0, 59)),
                  static_cast<unsigned>(std::clamp(localTime.tm_sec, 0, 60)));
    std::memcpy(entry.Time, time, 6); // "mm:ss" and its zero; the last two bytes stay as they are
    // After slot 1023 the pointer returns to 0, and NewestSlot(0) leads back to 1023.
    Store(block_->PntWr, slot + 1 == kRingSlots ? 0 : slot + 1, std::memory_order_release);
    Store(block_->WrCnt, Load(block_->WrCnt) + 1, std::memory_order_release);
}

void MonitorChannel::AppendNumber(std::int32_t number) {
    AppendNumber(number, platform::LocalTimeNow());
}

std::uint32_t MonitorChannel::EndMonitoring() {
    // Cleared first, so that HasEntries turns false before the window is taken out of the block.
    Store(block_->OnMonitF, 0);
    const std::uint32_t window = LoadWindow(block_->CallWnd);
    if (window != 0) {
        StoreWindow(block_->CallWnd, 0);
    }
    return window;
}

std::int32_t MonitorChannel::ErrCnt() const {
    // Pairs with the release store in ReportError: a caller that sees a new count here and then
    // calls ErrMsg finds the text stored before that count.
    return Load(block_->ErrCnt, std::memory_order_acquire);
}

std::string MonitorChannel::ErrMsg() const {
    return platform::Cp932ToUtf8(platform::BoundedField(block_->ErrMsg, sizeof block_->ErrMsg));
}

std::uint32_t MonitorChannel::CallWnd() const {
    return LoadWindow(block_->CallWnd);
}

CompanionChannel::CompanionChannel(std::unique_ptr<platform::SharedMemory> memory)
    : memory_(std::move(memory)), block_(static_cast<SpeechChannel*>(memory_->data())) {}

std::unique_ptr<CompanionChannel> CompanionChannel::Attach(std::uint32_t window, std::string* error,
                                                           const std::string& name) {
    auto memory = platform::SharedMemory::Open(name, sizeof(SpeechChannel), error);
    if (!memory) {
        return nullptr;
    }
    std::unique_ptr<CompanionChannel> channel(new CompanionChannel(std::move(memory)));
    SpeechChannel& block = *channel->block_;
    StoreWindow(block.CallWnd, window);
    Store(block.StbyF, 1);
    Store(block.ErrCnt, 0);
    // One zero byte is enough to make the text empty; the rest of the field keeps its bytes.
    block.ErrMsg[0] = 0;
    return channel;
}

void CompanionChannel::Detach() {
    // Set before the block is touched. It turns later ReportError calls into no-ops and tells a
    // PollChannel that is still inside speak to stop writing. The mapping itself stays, as memory_
    // is not released here.
    detached_ = true;
    StoreWindow(block_->CallWnd, 0);
    Store(block_->StbyF, 0);
}

bool CompanionChannel::Orphaned() const {
    return !memory_->StillNamed();
}

void CompanionChannel::ReportError(std::string_view textUtf8) {
    if (detached_) {
        return;
    }
    const std::string cp932 = ToCp932Lossy(textUtf8);
    // The text goes in before the count so that Zanto, which acts on the count, never
    // shows a half-written message.
    platform::StoreField(block_->ErrMsg, sizeof block_->ErrMsg, platform::CutCp932(cp932, sizeof block_->ErrMsg - 1));
    Store(block_->ErrCnt, Load(block_->ErrCnt) + 1, std::memory_order_release);
}

bool CompanionChannel::HasEntries() const {
    return Load(block_->OnMonitF) != 0 && Load(block_->WrCnt, std::memory_order_acquire) != 0;
}

std::string CompanionChannel::WavDir() const {
    return platform::Cp932ToUtf8(platform::BoundedField(block_->WavDfPath, sizeof block_->WavDfPath));
}

bool CompanionChannel::WavExists(std::int32_t n) const {
    // The range test has to come first, since n is used as an index right after it.
    return n >= 0 && n < kWavNumbers && Load(block_->WavExist[n]) == 1;
}

// Skips to the newest entry: with PntRd 3 and PntWr 7 it reads slot 6, leaves slots 3 to 5 marked
// unread and sets PntRd to 7. A failed reading keeps the state kRdStarted and also moves PntRd, so
// it is not repeated; lastSpoken then keeps its old value, and the same number can be tried again
// when it is next appended.
bool PollChannel(CompanionChannel& channel, std::int32_t& lastSpoken, const SpeakNumberFn& speak) {
    SpeechChannel& block = channel.block();
    const std::int32_t written = Load(block.PntWr, std::memory_order_acquire);
    if (written == Load(block.PntRd)) {
        return false;
    }
    if (written < 0 || written >= kRingSlots) {
        return false;
    }
    SpeechEntry& entry = block.Ring[NewestSlot(written)];
    const std::int32_t number = Load(entry.Su);
    bool spoken = false;
    if (number == lastSpoken) {
        Store(entry.RdF, kRdPassed);
    } else {
        Store(entry.RdF, kRdStarted);
        // A negative number can only come from a damaged block: it is not read.
        if (number >= 0 && speak(number)) {
            lastSpoken = number;
            spoken = true;
        }
        // Asked to close while reading: the block may already serve a new run.
        if (channel.Detached()) {
            return spoken;
        }
        if (spoken) {
            Store(entry.RdF, kRdCompleted);
        }
    }
    // Stores the pointer read at the start, not the current one: numbers appended during speak
    // leave the two pointers different, so the next poll picks them up.
    Store(block.PntRd, written);
    return spoken;
}

} // namespace zanto::speech
