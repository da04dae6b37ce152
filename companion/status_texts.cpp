#include "companion/status_texts.h"

#include "platform/text_codec.h"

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

// Cuts UTF-8 text after `maxChars` characters, never inside a character.
std::string CutToChars(std::string text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            if (chars == maxChars) {
                text.resize(i);
                break;
            }
            ++chars;
        }
    }
    return text;
}

std::string FieldText(const char* field, std::size_t size) {
    return platform::Cp932ToUtf8(platform::BoundedField(field, size));
}

} // namespace

std::string FormatHistory(const speech::SpeechChannel& channel) {
    if (!InRing(channel.PntWr)) {
        return "-";
    }
    std::string history = " Pnt  Su  Rd  時刻\r\n";
    const int newest = speech::NewestSlot(channel.PntWr);
    for (int back = kHistoryLines - 1; back >= 0; --back) {
        int slot = newest - back;
        if (slot < 0) {
            slot += speech::kRingSlots;
        }
        const speech::SpeechEntry& entry = channel.Ring[slot];
        char line[64];
        std::snprintf(line, sizeof line, "%4d %4" PRId32 " %2" PRId32 " %s\r\n", slot, entry.Su, entry.RdF,
                      FieldText(entry.Time, sizeof entry.Time).c_str());
        history += line;
    }
    return CutToChars(std::move(history), kMaxHistoryChars);
}

StatusTexts FormatStatus(const speech::SpeechChannel* channel, std::int32_t lastSpoken, std::int32_t tickCount) {
    StatusTexts texts;
    if (!channel) {
        return texts;
    }
    texts.onMonitF = Decimal(channel->OnMonitF);
    texts.wrCnt = Decimal(channel->WrCnt);
    texts.pntWr = Decimal(channel->PntWr);
    texts.pntRd = Decimal(channel->PntRd);
    texts.stbyF = Decimal(channel->StbyF);
    if (channel->WrCnt != 0) {
        texts.history = FormatHistory(*channel);
        if (InRing(channel->PntWr)) {
            texts.newestRdF = Decimal(channel->Ring[speech::NewestSlot(channel->PntWr)].RdF);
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
