// Preparation, cutting and matching in one pass; teaching with the same preparation.
#include "learned/learned_reader.h"

#include "learned/glyph_match.h"
#include "learned/ink_map.h"

#include <algorithm>

namespace zanto::learned {
namespace {

int LineTop(const std::vector<GlyphBox>& boxes) {
    int top = boxes.front().top;
    for (const GlyphBox& box : boxes) {
        top = std::min(top, box.top);
    }
    return top;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Joined runs count as parts of one glyph only when every joined gap is under half the
// narrowest gap between glyphs (of this picture, or of the set when it has one): a number
// with a digit too few or too many is then refused, not taught wrongly.
bool PartsOfGlyphs(const SampleSet& set, const std::vector<int>& joinedGaps, const std::vector<int>& keptGaps,
                   int lineHeight) {
    int narrowest = -1;
    if (!keptGaps.empty()) {
        narrowest = *std::min_element(keptGaps.begin(), keptGaps.end());
    }
    if (set.outerGap >= 0) {
        const int known = LinePixels(set.outerGap, lineHeight);
        narrowest = narrowest < 0 ? known : std::min(narrowest, known);
    }
    return narrowest > 0 && *std::max_element(joinedGaps.begin(), joinedGaps.end()) * 2 < narrowest;
}

// A glyph drawn a pixel taller or shorter than its samples (at another sub-pixel phase) is
// stretched out of their reach. Read it again with its top, its bottom or both moved by one
// pixel of the picture before enlargement (`step` enlarged pixels, any of the steps the
// enlargement uses); a digit counts only when every retry that reads one reads the same.
GlyphMatch MatchNudged(const SampleSet& set, const InkMap& map, const GlyphBox& box, int lineTop, int lineHeight) {
    GlyphMatch found;
    for (int step = 1; step <= 4; ++step) {
        for (const EdgeShift shift : {EdgeShift{-step, 0}, EdgeShift{step, 0}, EdgeShift{0, -step}, EdgeShift{0, step},
                                      EdgeShift{-step, step}, EdgeShift{step, -step}}) {
            const GlyphMatch match = MatchGlyph(set, MakeGlyphShape(map, box, lineTop, lineHeight, shift));
            if (match.digit < 0) {
                continue;
            }
            if (found.digit >= 0 && found.digit != match.digit) {
                return {};
            }
            if (found.digit < 0 || match.score < found.score) {
                found = match;
            }
        }
    }
    return found;
}

} // namespace

std::vector<std::int32_t> LearnedReading::Codes() const {
    std::vector<std::int32_t> codes;
    codes.reserve(glyphs.size());
    for (const GlyphReading& glyph : glyphs) {
        codes.push_back(glyph.digit);
    }
    return codes;
}

LearnedReading ReadLearned(const SampleSet& set, std::span<const std::uint8_t> rgb, int width, int height) {
    LearnedReading reading;
    const InkMap map = MakeInkMap(rgb, width, height);
    std::vector<GlyphBox> runs = FindInkRuns(map);
    if (runs.empty()) {
        return reading;
    }
    if (set.joinsBridges) {
        runs = JoinBarredRuns(map, runs);
    }
    const int lineHeight = LineHeight(runs);
    const int lineTop = LineTop(runs);
    const GlyphScore score = [&](const GlyphBox& box) {
        return NearestDistance(set, MakeGlyphShape(map, box, lineTop, lineHeight), -1);
    };
    // A thin stroke of a small glyph can fall below the glyph level and leave a sliver apart.
    runs = JoinSlivers(JoinCloseRuns(runs, JoinGap(set, lineHeight)), (NarrowestWidth(set, lineHeight) - 1) / 2,
                       lineHeight / 10);
    const std::vector<GlyphBox> glyphs =
        SplitWideRuns(map, runs, SplitWidth(set, lineHeight), GlyphWidth(set, lineHeight), score);
    for (const GlyphBox& box : glyphs) {
        GlyphMatch match = MatchGlyph(set, MakeGlyphShape(map, box, lineTop, lineHeight));
        if (match.digit < 0) {
            // The score stays the unmoved glyph's unless a retry reads it.
            const GlyphMatch nudged = MatchNudged(set, map, box, lineTop, lineHeight);
            if (nudged.digit >= 0) {
                match = nudged;
            }
        }
        reading.glyphs.push_back({box, match.digit, match.score});
    }
    reading.rc = 0;
    return reading;
}

TeachResult TeachLearned(SampleSet& set, std::span<const std::uint8_t> rgb, int width, int height,
                         std::string_view truth) {
    TeachResult result;
    if (!AllDigits(truth)) {
        result.message = "the number must be digits only";
        return result;
    }
    const InkMap map = MakeInkMap(rgb, width, height);
    std::vector<GlyphBox> glyphs = FindInkRuns(map);
    result.glyphCount = static_cast<int>(glyphs.size());
    if (glyphs.empty()) {
        result.message = "the picture holds no glyphs";
        return result;
    }
    const int lineHeight = LineHeight(glyphs);
    const int lineTop = LineTop(glyphs);
    // Glyphs that touch come as one run: split the widest at its faint join, when it is wider
    // than any taught glyph or, in a new set, wider than a digit is (most of the line height).
    const int pairWidth = set.widest < 0 ? lineHeight * 17 / 20 : SplitWidth(set, lineHeight);
    // More parts than digits, some tied by faint ink, and none of the tied glyphs as wide as
    // two digits: the glyphs come in parts (segments); the set then joins such parts when it reads.
    bool joinedBridges = false;
    if (glyphs.size() > truth.size() || set.joinsBridges) {
        std::vector<GlyphBox> bridged = JoinBarredRuns(map, glyphs);
        joinedBridges = bridged.size() < glyphs.size() && bridged.size() >= truth.size() &&
                        std::all_of(bridged.begin(), bridged.end(),
                                    [pairWidth](const GlyphBox& glyph) { return glyph.Width() <= pairWidth; });
        if (joinedBridges || set.joinsBridges) {
            glyphs = std::move(bridged);
        }
    }
    if (!SplitToCount(map, glyphs, truth.size(), pairWidth)) {
        result.message = "the picture holds " + std::to_string(result.glyphCount) + " glyphs but the number has " +
                         std::to_string(truth.size()) + " digits";
        return result;
    }
    // Parts of one glyph (segments) stand closer together than the glyphs: join the closest.
    std::vector<int> joinedGaps;
    std::vector<int> keptGaps;
    if (!JoinToCount(glyphs, truth.size(), joinedGaps, keptGaps)) {
        result.message = "the picture holds " + std::to_string(result.glyphCount) + " glyphs but the number has " +
                         std::to_string(truth.size()) + " digits";
        return result;
    }
    if (!joinedGaps.empty() && !PartsOfGlyphs(set, joinedGaps, keptGaps, lineHeight)) {
        result.message = "the picture holds " + std::to_string(result.glyphCount) + " glyphs but the number has " +
                         std::to_string(truth.size()) + " digits";
        return result;
    }
    result.glyphCount = static_cast<int>(glyphs.size());
    set.joinsBridges = set.joinsBridges || joinedBridges;
    NoteGaps(set, joinedGaps, keptGaps, lineHeight);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        NoteWidth(set, glyphs[i].Width(), lineHeight);
        AddSample(set, static_cast<std::uint8_t>(truth[i] - '0'), MakeGlyphShape(map, glyphs[i], lineTop, lineHeight));
    }
    result.stored = true;
    return result;
}

} // namespace zanto::learned
