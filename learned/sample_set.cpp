// Counting, gap bookkeeping and the bounded adding of samples.
#include "learned/sample_set.h"

#include <algorithm>
#include <limits>

namespace zanto::learned {
namespace {

bool SameShape(const GlyphShape& a, const GlyphShape& b) {
    // The box counts as well as the cells, because OverallDistance weighs both.
    return a.cells == b.cells && a.width == b.width && a.height == b.height && a.top == b.top;
}

// The product is taken in 64 bits before dividing, and a line height below 1 counts as 1. 7 pixels
// on a line of 30 give 233.
int Thousandths(int pixels, int lineHeight) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{pixels} * 1000 / std::max(lineHeight, 1), 0, maxThousandths));
}

} // namespace

std::array<int, 10> SamplesPerDigit(const SampleSet& set) {
    std::array<int, 10> counts{};
    for (const Sample& sample : set.samples) {
        // A digit of 10 or more would index past the array.
        if (sample.digit < 10) {
            ++counts[sample.digit];
        }
    }
    return counts;
}

// Rounding down twice can lose a pixel: 7 pixels on a line of 30 are noted as 233, which comes
// back as 6.
int LinePixels(std::int64_t thousandths, int lineHeight) {
    return static_cast<int>(
        std::min<std::int64_t>(thousandths * lineHeight / 1000, std::numeric_limits<int>::max() / 2));
}

int JoinGap(const SampleSet& set, int lineHeight) {
    if (set.innerGap < 0) {
        return -1;
    }
    // With only an inner gap of 40 known the limit is 60; an outer gap of 100 moves it to 70,
    // midway between the two.
    const int limit = set.outerGap < 0 ? set.innerGap * 3 / 2 : (set.innerGap + set.outerGap) / 2;
    return LinePixels(limit, lineHeight);
}

// A widest of 600 on a line of 30 gives 108 / 5 + 1 = 22 pixels, against the glyph's own 18.
int SplitWidth(const SampleSet& set, int lineHeight) {
    // A fifth more than the widest glyph: a glyph drawn a pixel wider is no pair yet.
    return set.widest < 0 ? 0 : LinePixels(std::int64_t{set.widest} * 6, lineHeight) / 5 + 1;
}

int GlyphWidth(const SampleSet& set, int lineHeight) {
    if (set.samples.empty()) {
        return 0;
    }
    std::vector<int> widths;
    widths.reserve(set.samples.size());
    for (const Sample& sample : set.samples) {
        widths.push_back(sample.shape.width);
    }
    // The index stays below the size for any non-empty set: 6 of 8 samples, 0 of 1.
    const auto quartile = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() * 3 / 4);
    std::nth_element(widths.begin(), quartile, widths.end());
    return LinePixels(*quartile, lineHeight);
}

int NarrowestWidth(const SampleSet& set, int lineHeight) {
    if (set.samples.empty()) {
        return 0;
    }
    const auto narrowest =
        std::min_element(set.samples.begin(), set.samples.end(),
                         [](const Sample& a, const Sample& b) { return a.shape.width < b.shape.width; });
    return LinePixels(narrowest->shape.width, lineHeight);
}

void NoteWidth(SampleSet& set, int width, int lineHeight) {
    set.widest = std::max(set.widest, Thousandths(width, lineHeight));
}

void NoteGaps(SampleSet& set, const std::vector<int>& joinedGaps, const std::vector<int>& keptGaps, int lineHeight) {
    for (int gap : joinedGaps) {
        set.innerGap = std::max(set.innerGap, Thousandths(gap, lineHeight));
    }
    for (int gap : keptGaps) {
        const int relative = Thousandths(gap, lineHeight);
        // The unset -1 needs its own test here, since min would keep it for good; the max used for
        // innerGap replaces it unaided.
        set.outerGap = set.outerGap < 0 ? relative : std::min(set.outerGap, relative);
    }
}

void AddSample(SampleSet& set, std::uint8_t digit, const GlyphShape& shape) {
    int sameDigit = 0;
    for (const Sample& sample : set.samples) {
        if (sample.digit == digit) {
            if (SameShape(sample.shape, shape)) {
                // Leaving before the erase below means a repeated shape never pushes out an older
                // sample.
                return;
            }
            ++sameDigit;
        }
    }
    // Samples are appended and erase keeps their order, so the first match is the oldest of that
    // digit. The count guarantees that find_if finds one.
    if (sameDigit >= maxSamplesPerDigit) {
        set.samples.erase(std::find_if(set.samples.begin(), set.samples.end(),
                                       [digit](const Sample& sample) { return sample.digit == digit; }));
    }
    set.samples.push_back({digit, shape});
}

} // namespace zanto::learned
