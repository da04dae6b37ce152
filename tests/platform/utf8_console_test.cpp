// Where console text may be cut for conversion: never inside a character.
#include "platform/utf8_console.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zanto::platform::CompleteUtf8Length;

TEST(CompleteUtf8Length, HoldsBackOnlyACharacterCutOffAtTheEnd) {
    const std::string kana = "\xE3\x82\xA8";      // エ, three bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // four bytes
    const std::string accent = "\xC3\xA9";        // é, two bytes
    struct Case {
        std::string text;
        std::size_t complete;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"ab" + kana, 5},
        {"ab" + kana.substr(0, 1), 2},
        {"ab" + kana.substr(0, 2), 2},
        {accent, 2},
        {accent.substr(0, 1), 0},
        {"x" + emoji, 5},
        {"x" + emoji.substr(0, 1), 1},
        {"x" + emoji.substr(0, 2), 1},
        {"x" + emoji.substr(0, 3), 1},
        {kana + "\n", 4},
        // Stray continuation bytes cannot be completed by later bytes: they go out as they are.
        {"a\x80\x80\x80", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompleteUtf8Length(c.text), c.complete) << c.text.size() << " bytes";
    }
}

} // namespace
