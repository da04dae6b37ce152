// The companion's mode from its command line.
#include "companion/call_mode.h"

#include <gtest/gtest.h>

using namespace zanto::companion;

TEST(CallMode, FromCommandLine) {
    struct Case {
        const char* line;
        CallMode mode;
    };
    // The second word decides, not the first: "0 1" is Visible. A missing second word also means
    // Visible, while a blank line means Standalone. "07" shows that Hidden does not need the exact
    // word "0".
    const Case cases[] = {
        {"", CallMode::Standalone},
        {"   ", CallMode::Standalone},
        {"ZantoCall 0", CallMode::Hidden},
        {"ZantoCall 1", CallMode::Visible},
        {"ZantoCall", CallMode::Visible},
        {"ZantoCall 07", CallMode::Hidden},
        {"  ZantoCall \t 0 ", CallMode::Hidden},
        {"0 1", CallMode::Visible},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCallMode(c.line), c.mode) << '"' << c.line << '"';
    }
}

TEST(CallMode, WordsAreLimitedInCountAndLength) {
    const std::string longWord(300, 'x');
    // Seven words go in and the surplus is dropped. The double space makes no empty word, so "e"
    // is at index 4.
    const auto words = SplitCommandLine("a  b c d e f " + longWord);
    ASSERT_EQ(words.size(), kMaxCommandWords);
    EXPECT_EQ(words[4], "e");
    // A word that is too long is cut, not left out.
    EXPECT_EQ(SplitCommandLine(longWord)[0].size(), kMaxCommandWordLength);
}

TEST(CallMode, ArgumentsAfterTheProgramFormTheLine) {
    const char* argv[] = {"/opt/z/ZantoCall", "ZantoCall", "0"};
    // argv[0] is skipped and the rest joined with a space. With no arguments the line is empty,
    // which the cases above read as Standalone.
    EXPECT_EQ(CommandLineFromArgs(3, argv), "ZantoCall 0");
    EXPECT_EQ(CommandLineFromArgs(1, argv), "");
}
