// Keeping the last digits of an engine result and decoding them into a number.
#include "monitor/reading.h"

#include <gtest/gtest.h>
#include <vector>

namespace zanto::monitor {
namespace {

// The codes go in with digitCount, kept is what remains of them in their order, and readDigits is
// what decoding takes from kept. The last field is expected both as the return value of
// DecodeReading and in the reading itself.
struct DecodeCase {
    std::vector<std::int32_t> codes;
    int digitCount;
    std::vector<std::int32_t> kept;
    std::vector<std::int32_t> readDigits;
    int value;
    int unreadable;
};

// A code of -1 keeps its place and counts as 0: 5, -1, 6 gives 506 and marks the reading with -1.
// Other negative codes are dropped without a mark, so 5, -2, 6 gives 56. They still use up places
// while the last digits are being kept.
TEST(Reading, KeepsTheLastDigitsAndDecodes) {
    const DecodeCase cases[] = {
        {{1, 2, 3, 4, 5}, 3, {3, 4, 5}, {3, 4, 5}, 345, 0},
        {{1, 2, 3, 4}, 3, {2, 3, 4}, {2, 3, 4}, 234, 0},
        {{5, -2, 6}, 3, {5, -2, 6}, {5, 6}, 56, 0},
        {{5, -1, 6}, 3, {5, -1, 6}, {5, -1, 6}, 506, -1},
        {{1, -2, 5, 7}, 4, {1, -2, 5, 7}, {1, 5, 7}, 157, 0},
        {{1, -1, 7}, 4, {1, -1, 7}, {1, -1, 7}, 107, -1},
        {{-14, 3, -13, -11, 4}, 5, {-14, 3, -13, -11, 4}, {3, 4}, 34, 0},
        {{0, 0, 7}, 2, {0, 7}, {0, 7}, 7, 0},
        // Digit counts an edited settings file may hold: at most six, at least one.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 1000, {4, 5, 6, 7, 8, 9}, {4, 5, 6, 7, 8, 9}, 456789, 0},
        {{1, 2, 3}, 0, {3}, {3}, 3, 0},
        {{1, 2, 3}, -7, {3}, {3}, 3, 0},
    };
    for (const DecodeCase& c : cases) {
        Reading reading;
        KeepLastDigits(reading, c.codes, c.digitCount);
        ASSERT_EQ(reading.keptCount, static_cast<int>(c.kept.size()));
        // The array has a fixed size, so just the first keptCount entries are compared; what lies
        // behind them is not part of the result.
        EXPECT_EQ(std::vector<std::int32_t>(reading.kept.begin(), reading.kept.begin() + reading.keptCount), c.kept);
        EXPECT_EQ(DecodeReading(reading), c.unreadable);
        EXPECT_EQ(std::vector<std::int32_t>(reading.readDigits.begin(), reading.readDigits.begin() + reading.readCount),
                  c.readDigits);
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.unreadable, c.unreadable);
    }
}

// Twenty codes are offered, more than the record can keep, and the count must stop at maxKept. The
// record then holds 0 to 9, of which decoding takes 4 to 9.
TEST(Reading, KeepAllStaysWithinTheRecord) {
    std::vector<std::int32_t> codes;
    for (int i = 0; i < 20; ++i) {
        codes.push_back(i % 10);
    }
    Reading reading;
    KeepAllDigits(reading, codes);
    EXPECT_EQ(reading.keptCount, maxKept);
    EXPECT_EQ(reading.kept[0], 0);
    EXPECT_EQ(reading.kept[9], 9);
    // Ten digits do not fit six places: the last six form the number.
    EXPECT_EQ(DecodeReading(reading), 0);
    EXPECT_EQ(reading.readCount, maxReadDigits);
    EXPECT_EQ(reading.value, 456789);

    ClearReading(reading);
    EXPECT_EQ(reading.keptCount, 0);
    EXPECT_EQ(reading.readCount, 0);
    // An empty reading has the value -1, which keeps it apart from a reading of 0.
    EXPECT_EQ(reading.value, -1);
}

} // namespace
} // namespace zanto::monitor
