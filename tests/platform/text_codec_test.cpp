/*
 * Checks conversion between UTF-8 and CP932 and the handling of text in fixed-size char fields.
 * Encoding is strict: text that CP932 has no code for, or that is not valid UTF-8, gives no value.
 * Decoding returns a string for broken input too, with U+FFFD where a byte cannot be read. Fields
 * are bounded by their size, and a terminating zero is optional when reading but required when
 * storing.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace zanto::platform;

TEST(TextCodec, RoundTripsJapaneseAndBackslashThroughCp932) {
    const std::string utf8 = "Zanto－数字読上げソフト \\ ～";
    auto cp932 = Utf8ToCp932(utf8);
    ASSERT_TRUE(cp932.has_value());
    // CP932, unlike SHIFT_JIS, keeps 0x5C a backslash and encodes the fullwidth hyphen-minus.
    EXPECT_NE(cp932->find('\\'), std::string::npos);
    // Five letters and one two-byte character make the seven bytes.
    EXPECT_EQ(cp932->substr(0, 7), std::string("Zanto\x81\x7c", 7));
    EXPECT_EQ(Cp932ToUtf8(*cp932), utf8);
}

TEST(TextCodec, RefusesWhatCp932CannotHold) {
    EXPECT_FALSE(Utf8ToCp932("snowman \xE2\x98\x83").has_value());
    EXPECT_FALSE(Utf8ToCp932("\xFF\xFE broken").has_value());
}

TEST(TextCodec, ReplacesEachInvalidCp932ByteAndReadsOn) {
    const struct {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"\xA0\xFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\x81", "a\xEF\xBF\xBD"},                   // a lead byte at the end
        {"\x81\x20", "\xEF\xBF\xBD "},                // a lead byte before a byte no pair ends with
        {"\xB1\x82\xA0", "\xEF\xBD\xB1\xE3\x81\x82"}, // half-width katakana, then a pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
}

TEST(TextCodec, BoundedFieldStopsAtZeroOrFieldEnd) {
    const char withZero[6] = {'a', 'b', 0, 'c', 'd', 'e'};
    const char withoutZero[4] = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(BoundedField(withZero, sizeof withZero), "ab");
    EXPECT_EQ(BoundedField(withoutZero, sizeof withoutZero), "wxyz");
}

TEST(TextCodec, StoreFieldNeedsRoomForTheZero) {
    char field[4];
    std::fill(std::begin(field), std::end(field), 'q');
    // Four letters need five bytes with the zero. The refusal must leave the field as it was,
    // hence the 'q' checked next.
    EXPECT_FALSE(StoreField(field, sizeof field, "abcd"));
    EXPECT_EQ(field[0], 'q');
    ASSERT_TRUE(StoreField(field, sizeof field, "ab"));
    // The bytes after the text are zeroed too, so no 'q' remains.
    EXPECT_EQ(std::string(field, 4), std::string("ab\0\0", 4));
}
