// A digit is plausible when one of its samples is close overall and in every block; the
// glyph reads as the nearest sample's digit only when that digit alone is plausible.
#include "learned/glyph_match.h"

#include <algorithm>
#include <cstdlib>

namespace zanto::learned {
namespace {

// Limits in thousandths, set on rendered zones: the same digit of one zone stays far inside
// them, a different digit far outside (a missing or extra stroke fills a whole block).
constexpr int overallLimit = 120;
constexpr int localLimit = 320;

} // namespace

int OverallDistance(const GlyphShape& a, const GlyphShape& b) {
    int total = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        total += std::abs(static_cast<int>(a.cells[i]) - static_cast<int>(b.cells[i]));
    }
    // The box's shape and where it stands on the baseline count in full, its height on the line
    // by half: the line is the picture's highest top to lowest bottom, so a glyph sharing the
    // picture with a digit that stands taller (6 and 8 in some fonts) comes out shorter.
    const auto aspect = [](const GlyphShape& s) { return s.width * 1000 / std::max<int>(s.height, 1); };
    const auto bottom = [](const GlyphShape& s) { return s.top + s.height; };
    const int box =
        std::abs(aspect(a) - aspect(b)) + std::abs(bottom(a) - bottom(b)) + std::abs(a.height - b.height) / 2;
    return total * 1000 / (shapeCells * 255) + box / 2;
}

int LocalDistance(const GlyphShape& a, const GlyphShape& b) {
    // Sums of three cells across, then of three such sums down.
    constexpr int across = shapeColumns - 2;
    std::array<int, shapeRows * across> triples{};
    for (int r = 0; r < shapeRows; ++r) {
        const auto at = static_cast<std::size_t>(r * shapeColumns);
        int run = 0;
        for (int c = 0; c < shapeColumns; ++c) {
            const std::size_t i = at + static_cast<std::size_t>(c);
            run += std::abs(static_cast<int>(a.cells[i]) - static_cast<int>(b.cells[i]));
            if (c >= 3) {
                const std::size_t gone = i - 3;
                run -= std::abs(static_cast<int>(a.cells[gone]) - static_cast<int>(b.cells[gone]));
            }
            if (c >= 2) {
                triples[static_cast<std::size_t>(r * across + c - 2)] = run;
            }
        }
    }
    int worst = 0;
    for (int r = 0; r + 3 <= shapeRows; ++r) {
        for (int c = 0; c < across; ++c) {
            const auto i = static_cast<std::size_t>(r * across + c);
            worst = std::max(worst, triples[i] + triples[i + across] + triples[i + 2 * across]);
        }
    }
    return worst * 1000 / (9 * 255);
}

GlyphMatch MatchGlyph(const SampleSet& set, const GlyphShape& shape) {
    GlyphMatch match;
    std::array<bool, 10> plausible{};
    int nearest = 1 << 30;
    for (const Sample& sample : set.samples) {
        if (sample.digit >= 10) {
            continue;
        }
        const int overall = OverallDistance(shape, sample.shape);
        if (overall <= overallLimit && !plausible[sample.digit] && LocalDistance(shape, sample.shape) <= localLimit) {
            plausible[sample.digit] = true;
        }
        if (overall < nearest) {
            nearest = overall;
            match.digit = sample.digit;
        }
    }
    match.score = std::min(nearest, unknownScore);
    // One digit alone may be plausible; none, or two, is an admitted unknown.
    if (std::count(plausible.begin(), plausible.end(), true) != 1 ||
        !plausible[static_cast<std::size_t>(std::max(match.digit, 0))]) {
        match.digit = -1;
    }
    return match;
}

int NearestDistance(const SampleSet& set, const GlyphShape& shape, int digit) {
    int nearest = unknownScore;
    for (const Sample& sample : set.samples) {
        if (digit < 0 || sample.digit == digit) {
            nearest = std::min(nearest, OverallDistance(shape, sample.shape));
        }
    }
    return nearest;
}

} // namespace zanto::learned
