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

GlyphDistance CompareShapes(const GlyphShape& a, const GlyphShape& b) {
    std::array<int, shapeCells> diff{};
    int total = 0;
    for (std::size_t i = 0; i < diff.size(); ++i) {
        diff[i] = std::abs(static_cast<int>(a.cells[i]) - static_cast<int>(b.cells[i]));
        total += diff[i];
    }
    int worst = 0;
    for (int r = 0; r + 3 <= shapeRows; ++r) {
        for (int c = 0; c + 3 <= shapeColumns; ++c) {
            int block = 0;
            for (int dr = 0; dr < 3; ++dr) {
                for (int dc = 0; dc < 3; ++dc) {
                    block += diff[static_cast<std::size_t>((r + dr) * shapeColumns + c + dc)];
                }
            }
            worst = std::max(worst, block);
        }
    }
    // The box's shape and where it stands on the baseline count in full, its height on the line
    // by half: the line is the picture's highest top to lowest bottom, so a glyph sharing the
    // picture with a digit that stands taller (6 and 8 in some fonts) comes out shorter.
    const auto aspect = [](const GlyphShape& s) { return s.width * 1000 / std::max<int>(s.height, 1); };
    const auto bottom = [](const GlyphShape& s) { return s.top + s.height; };
    const int box =
        std::abs(aspect(a) - aspect(b)) + std::abs(bottom(a) - bottom(b)) + std::abs(a.height - b.height) / 2;
    GlyphDistance distance;
    distance.overall = total * 1000 / (shapeCells * 255) + box / 2;
    distance.local = worst * 1000 / (9 * 255);
    return distance;
}

GlyphMatch MatchGlyph(const SampleSet& set, const GlyphShape& shape) {
    GlyphMatch match;
    std::array<bool, 10> plausible{};
    int nearest = 1 << 30;
    for (const Sample& sample : set.samples) {
        if (sample.digit >= 10) {
            continue;
        }
        const GlyphDistance distance = CompareShapes(shape, sample.shape);
        if (distance.overall <= overallLimit && distance.local <= localLimit) {
            plausible[sample.digit] = true;
        }
        if (distance.overall < nearest) {
            nearest = distance.overall;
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

int DigitDistance(const SampleSet& set, const GlyphShape& shape, int digit) {
    int nearest = unknownScore;
    for (const Sample& sample : set.samples) {
        if (sample.digit == digit) {
            nearest = std::min(nearest, CompareShapes(shape, sample.shape).overall);
        }
    }
    return nearest;
}

} // namespace zanto::learned
