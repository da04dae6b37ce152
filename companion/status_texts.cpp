/*
 * Turns the shared speech channel into display strings without changing it. FormatStatus loads the
 * write count and write pointer once, atomically, and builds the texts from those copies, so the
 * pointer shown and the history beside it agree even if the writer moves on meanwhile.
 * FormatHistory walks the ring in CP932 and converts to UTF-8 at the end.
 */
#include "companion/status_texts.h"

#include "platform/text_codec.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>

namespace zanto::companion {

namespace {

std::string Decimal(std::int32_t value) {
    return std::to_string(value);
}

bool InRing(std::int32_t slot) {
    return slot >= 0 && slot < speech::kRingSlots;
}

// The monitoring program writes these words while we read them.
std::int32_t Load(const std::int32_t& field) {
    // atomic_ref wants a non-const object, hence the cast; the field is just read.
    return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(field)).load(std::memory_order_acquire);
}

std::string FieldText(const char* field, std::size_t size) {
    return platform::Cp932ToUtf8(platform::BoundedField(field, size));
}

} // namespace

std::string FormatHistory(const speech::SpeechChannel& channel, std::int32_t pntWr) {
    if (!InRing(pntWr)) {
        return "-";
    }
    // The header in CP932: " Pnt  Su  Rd  時刻".
    std::string history = " Pnt  Su  Rd  \x8e\x9e\x8d\x8f\r\n";
    const int newest = speech::NewestSlot(pntWr);
    for (int back = kHistoryLines - 1; back >= 0; --back) {
        int slot = newest - back;
        // Wraps slots before the start of the ring: with the newest at 3, the first slot is 3 - 10
        // = -7, which becomes kRingSlots - 7.
        if (slot < 0) {
            slot += speech::kRingSlots;
        }
        const speech::SpeechEntry& entry = channel.Ring[slot];
        char line[64];
        // A 32-bit number prints in at most 11 characters, so three of them and three spaces need
        // 36 and fit.
        std::snprintf(line, sizeof line, "%4d %4" PRId32 " %2" PRId32 " ", slot, entry.Su, entry.RdF);
        history += line;
        history += platform::BoundedField(entry.Time, sizeof entry.Time);
        history += "\r\n";
    }
    // Cut before converting, because the limit counts CP932 bytes: 時刻 takes 4 there but 6 in
    // UTF-8.
    return platform::Cp932ToUtf8(platform::CutCp932(history, kMaxHistoryBytes));
}

StatusTexts FormatStatus(const speech::SpeechChannel* channel, std::int32_t lastSpoken, std::int32_t tickCount) {
    StatusTexts texts;
    if (!channel) {
        return texts;
    }
    // The monitoring program writes these while we read: one copy serves every text.
    const std::int32_t wrCnt = Load(channel->WrCnt);
    const std::int32_t pntWr = Load(channel->PntWr);
    texts.onMonitF = Decimal(channel->OnMonitF);
    texts.wrCnt = Decimal(wrCnt);
    texts.pntWr = Decimal(pntWr);
    texts.pntRd = Decimal(channel->PntRd);
    texts.stbyF = Decimal(channel->StbyF);
    if (wrCnt != 0) {
        texts.history = FormatHistory(*channel, pntWr);
        // A write pointer outside the ring leaves this text empty rather than indexing past the
        // slots.
        if (InRing(pntWr)) {
            texts.newestRdF = Decimal(channel->Ring[speech::NewestSlot(pntWr)].RdF);
        }
    } else {
        texts.history = "-";
    }
    texts.lastSpoken = Decimal(lastSpoken);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08" PRIxPTR, reinterpret_cast<std::uintptr_t>(channel));
    texts.address = buffer;
    std::snprintf(buffer, sizeof buffer, "%04" PRId32, tickCount);
    texts.tickCount = buffer;
    texts.errCnt = Decimal(channel->ErrCnt);
    texts.errMsg = FieldText(channel->ErrMsg, sizeof channel->ErrMsg);
    return texts;
}

} // namespace zanto::companion
