// The value texts of the companion's status window.
#include "companion/status_texts.h"
#include "platform/text_codec.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace zanto::companion;
using zanto::speech::SpeechChannel;

namespace {

// With every byte zero, counters read 0 and text fields read as empty, so a test sets only what it
// is about.
std::unique_ptr<SpeechChannel> EmptyChannel() {
    auto channel = std::make_unique<SpeechChannel>();
    std::memset(channel.get(), 0, sizeof(SpeechChannel));
    return channel;
}

// strcpy also writes the terminator, so the time has to be shorter than the Time field.
void PutEntry(SpeechChannel& channel, int slot, int su, int rdF, const char* time) {
    channel.Ring[slot].Su = su;
    channel.Ring[slot].RdF = rdF;
    std::strcpy(channel.Ring[slot].Time, time);
}

} // namespace

// The last spoken value and the tick count are passed in as 5 and 3, yet without a channel even
// their texts stay empty.
TEST(StatusTexts, NoChannelLeavesEveryTextEmpty) {
    const StatusTexts texts = FormatStatus(nullptr, 5, 3);
    for (const std::string* text :
         {&texts.onMonitF, &texts.wrCnt, &texts.pntWr, &texts.pntRd, &texts.stbyF, &texts.history, &texts.newestRdF,
          &texts.lastSpoken, &texts.address, &texts.tickCount, &texts.errCnt, &texts.errMsg}) {
        EXPECT_EQ(*text, "");
    }
}

// PntWr is the slot after the newest entry, so 1 makes slot 0 the newest. The history holds eleven
// rows: ten slots back from 0 is -10, which wraps by 1024 to 1014, and the rows run from 1014
// through 1023 to 0.
TEST(StatusTexts, ValuesAndHistoryWrappingBelowSlotZero) {
    auto channel = EmptyChannel();
    channel->OnMonitF = 1;
    channel->WrCnt = 1;
    channel->PntWr = 1;
    channel->PntRd = 1;
    channel->StbyF = 1;
    channel->ErrCnt = 2;
    std::strcpy(channel->ErrMsg, "OpenWaveDF()\nno file");
    PutEntry(*channel, 0, 345, 2, "07:05");
    PutEntry(*channel, 1023, 12, -1, "59:59");

    const StatusTexts texts = FormatStatus(channel.get(), 345, 42);
    EXPECT_EQ(texts.onMonitF, "1");
    EXPECT_EQ(texts.wrCnt, "1");
    EXPECT_EQ(texts.pntWr, "1");
    EXPECT_EQ(texts.pntRd, "1");
    EXPECT_EQ(texts.stbyF, "1");
    EXPECT_EQ(texts.newestRdF, "2");
    EXPECT_EQ(texts.lastSpoken, "345");
    EXPECT_EQ(texts.tickCount, "0042");
    EXPECT_EQ(texts.errCnt, "2");
    EXPECT_EQ(texts.errMsg, "OpenWaveDF()\nno file");
    EXPECT_EQ(texts.address.substr(0, 2), "0x");
    EXPECT_GE(texts.address.size(), 10u);
    EXPECT_EQ(std::stoull(texts.address, nullptr, 16), reinterpret_cast<std::uintptr_t>(channel.get()));

    std::string expected = " Pnt  Su  Rd  時刻\r\n";
    // Slots never written still get a row, with zeros and an empty time, although WrCnt is only 1.
    for (int slot = 1014; slot <= 1022; ++slot) {
        expected += std::to_string(slot) + "    0  0 \r\n";
    }
    expected += "1023   12 -1 59:59\r\n";
    expected += "   0  345  2 07:05\r\n";
    EXPECT_EQ(texts.history, expected);
}

// WrCnt of 0 alone decides this: PntWr is a valid slot number here, and there is still no history.
TEST(StatusTexts, NothingWrittenShowsADash) {
    auto channel = EmptyChannel();
    channel->PntWr = 5;
    const StatusTexts texts = FormatStatus(channel.get(), -1, 0);
    EXPECT_EQ(texts.history, "-");
    EXPECT_EQ(texts.newestRdF, "");
    EXPECT_EQ(texts.lastSpoken, "-1");
    EXPECT_EQ(texts.tickCount, "0000");
}

TEST(StatusTexts, DamagedBlockIsNotFollowed) {
    auto channel = EmptyChannel();
    channel->WrCnt = 3;
    // WrCnt is 3, so the dash comes from PntWr. The ring ends at slot 1023, which makes 1024 the
    // first index past it.
    for (int pntWr : {-1, 1024, 1 << 30}) {
        channel->PntWr = pntWr;
        const StatusTexts texts = FormatStatus(channel.get(), -1, 0);
        EXPECT_EQ(texts.history, "-") << pntWr;
        EXPECT_EQ(texts.newestRdF, "") << pntWr;
    }
    // Long numbers and unterminated fields still give a bounded history.
    channel->PntWr = 11;
    for (int slot = 0; slot < 11; ++slot) {
        channel->Ring[slot].Su = 2000000000;
        // This fills the whole field and leaves no terminator, so the formatter has to stop at the
        // field's size instead of looking for one.
        std::memset(channel->Ring[slot].Time, '9', sizeof channel->Ring[slot].Time);
    }
    std::memset(channel->ErrMsg, 'e', sizeof channel->ErrMsg);
    const StatusTexts texts = FormatStatus(channel.get(), -1, 0);
    // The limit counts CP932 bytes, not UTF-8 ones, so the text is converted back before it is
    // measured.
    EXPECT_EQ(zanto::platform::Utf8ToCp932(texts.history)->size(), kMaxHistoryBytes);
    EXPECT_EQ(texts.errMsg, std::string(sizeof channel->ErrMsg, 'e'));
}

TEST(StatusTexts, HistoryIsCutAtItsCp932BytesNeverInsideACharacter) {
    auto channel = EmptyChannel();
    channel->WrCnt = 11;
    channel->PntWr = 11;
    // 20 header bytes and lines of 24 bytes: the 255th byte falls on the lead byte of a
    // double-byte character in the tenth line, which is dropped whole.
    for (int slot = 0; slot < 11; ++slot) {
        channel->Ring[slot].Su = 10000;
        std::memcpy(channel->Ring[slot].Time, "\x8e\x9e\x8d\x8f\x8e\x9e\x8d\x8f", 8);
    }
    const std::string history = FormatStatus(channel.get(), -1, 0).history;
    const std::optional<std::string> bytes = zanto::platform::Utf8ToCp932(history);
    ASSERT_TRUE(bytes);
    // The header and nine lines make 20 + 9 * 24 = 236 bytes. The tenth line has 14 bytes before
    // its time, up to 250, and two double-byte characters reach 254. The third would need bytes
    // 255 and 256.
    EXPECT_EQ(bytes->size(), 254u);
    EXPECT_EQ(history.substr(history.size() - 6), "時刻");
    // U+FFFD starts with the byte EF in UTF-8; it would turn up here if half a character had been
    // converted.
    EXPECT_EQ(history.find('\xef'), std::string::npos) << "no replacement character";
}
