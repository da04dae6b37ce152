// Engine codes to the monitor's reading.
#include "monitor/reading.h"

#include <algorithm>
#include <cstddef>

namespace zanto::monitor {

namespace {

bool Ignored(std::int32_t code) {
    return code == -14 || code == -13 || code == -11 || code == -2;
}

void KeepLast(Reading& reading, std::span<const std::int32_t> codes, std::size_t count) {
    // last() requires a count no larger than the span, so a short or empty list is kept whole.
    const std::span<const std::int32_t> last = codes.last(std::min(count, codes.size()));
    // Clears the slots beyond the new codes, which could otherwise still hold those of a longer
    // earlier reading.
    std::fill(reading.kept.begin(), reading.kept.end(), 0);
    std::copy(last.begin(), last.end(), reading.kept.begin());
    reading.keptCount = static_cast<std::int32_t>(last.size());
}

} // namespace

void ClearReading(Reading& reading) {
    reading = Reading{};
}

void KeepLastDigits(Reading& reading, std::span<const std::int32_t> codes, int digitCount) {
    // Clamped while still signed: a negative count cast to size_t would become huge and keep far
    // too much.
    KeepLast(reading, codes, static_cast<std::size_t>(std::clamp(digitCount, 1, maxReadDigits)));
}

int CountGlyphs(std::span<const std::int32_t> codes) {
    return static_cast<int>(
        std::count_if(codes.begin(), codes.end(), [](std::int32_t code) { return !Ignored(code); }));
}

void KeepAllDigits(Reading& reading, std::span<const std::int32_t> codes) {
    KeepLast(reading, codes, maxKept);
}

// With no usable code left the value is 0, not the -1 of a cleared reading, and the result is 0 as
// well.
int DecodeReading(Reading& reading) {
    std::array<std::int32_t, maxKept> used{};
    std::size_t usedCount = 0;
    for (int i = 0; i < reading.keptCount && i < maxKept; ++i) {
        const std::int32_t code = reading.kept[static_cast<std::size_t>(i)];
        if (!Ignored(code)) {
            used[usedCount++] = code;
        }
    }
    // Eight usable codes give a skip of 2, so the leading two are passed over and readDigits
    // cannot overflow.
    const std::size_t skip = usedCount > maxReadDigits ? usedCount - maxReadDigits : 0;
    reading.value = 0;
    reading.readCount = 0;
    reading.unreadable = 0;
    reading.readDigits.fill(0);
    for (std::size_t i = skip; i < usedCount; ++i) {
        const std::int32_t code = used[i];
        reading.readDigits[static_cast<std::size_t>(reading.readCount++)] = code;
        if (code >= 0) {
            reading.value = reading.value * 10 + code;
        } else {
            // An unreadable glyph holds its decimal place as a zero: 4, -1, 2 gives 402 with
            // unreadable set to -1.
            reading.value *= 10;
            reading.unreadable = -1;
        }
    }
    return reading.unreadable;
}

} // namespace zanto::monitor
