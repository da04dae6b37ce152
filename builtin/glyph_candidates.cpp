// Limits in shares of the line height: a digit is at most as wide as the line is high, its
// separate segments are at most a third of that apart, and two touching glyphs are together
// at least 0.45 of it wide. Ink levels of 255.
#include "builtin/glyph_candidates.h"

#include <algorithm>
#include <array>

namespace zanto::builtin {
namespace {

int LineHeightOf(TextLine line) {
    return std::max(line.bottom - line.top, 1);
}

// Shrinks [x0, x1) to the columns holding glyph ink and sets its top and bottom.
std::optional<learned::GlyphBox> InkBox(const learned::InkMap& map, int x0, int x1, TextLine line) {
    learned::GlyphBox box;
    box.x0 = x1;
    box.x1 = x0;
    box.top = line.bottom;
    box.bottom = line.top;
    for (int x = x0; x < x1; ++x) {
        for (int y = line.top; y < line.bottom; ++y) {
            if (map.At(x, y) >= learned::glyphInkLevel) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    if (box.x1 <= box.x0) {
        return std::nullopt;
    }
    return box;
}

constexpr int valleyInk = 235;

// The background: per channel the median of the picture's outermost pixels, which a zone drawn
// around a number leaves to the background (a count of the whole picture's colours would take
// the ink of large bold digits, or split a background whose colour sits on a bin's edge). The
// enlargement keeps those pixels exactly as captured.
std::array<int, 3> BorderColour(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::array<std::array<int, 256>, 3> counts{};
    int total = 0;
    const auto count = [&](int x, int y) {
        const std::uint8_t* p =
            &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
        for (std::size_t c = 0; c < 3; ++c) {
            ++counts[c][p[c]];
        }
        ++total;
    };
    for (int x = 0; x < width; ++x) {
        count(x, 0);
        if (height > 1) {
            count(x, height - 1);
        }
    }
    for (int y = 1; y + 1 < height; ++y) {
        count(0, y);
        if (width > 1) {
            count(width - 1, y);
        }
    }
    std::array<int, 3> ground{};
    for (std::size_t c = 0; c < 3; ++c) {
        int seen = 0;
        int value = 0;
        while (value < 255 && (seen += counts[c][static_cast<std::size_t>(value)]) * 2 < total) {
            ++value;
        }
        ground[c] = value;
    }
    return ground;
}

// Brings one line of pixels back down by the brightening its median shows over the background,
// at most the most the enlargement adds. The median of the differences held to 0..most is that
// median held to it, so a short count finds it.
void LevelLine(std::uint8_t* first, int count, std::size_t step, const std::array<int, 3>& ground) {
    constexpr int mostOfAll = 255 * 3 / 20 + 2;
    for (std::size_t c = 0; c < 3; ++c) {
        const int most = ground[c] * 3 / 20 + 2;
        std::array<int, mostOfAll + 1> counts{};
        for (int i = 0; i < count; ++i) {
            const int difference = first[static_cast<std::size_t>(i) * step + c] - ground[c];
            ++counts[static_cast<std::size_t>(std::clamp(difference, 0, most))];
        }
        int seen = 0;
        int excess = 0;
        while (excess < most && (seen += counts[static_cast<std::size_t>(excess)]) * 2 < count) {
            ++excess;
        }
        if (excess == 0) {
            continue;
        }
        for (int i = 0; i < count; ++i) {
            std::uint8_t& v = first[static_cast<std::size_t>(i) * step + c];
            v = static_cast<std::uint8_t>(std::max(v - excess, 0));
        }
    }
}

void SetLine(std::uint8_t* first, int count, std::size_t step, const std::array<int, 3>& colour) {
    for (int i = 0; i < count; ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            first[static_cast<std::size_t>(i) * step + c] = static_cast<std::uint8_t>(colour[c]);
        }
    }
}

} // namespace

learned::InkMap MakeZoneInk(std::span<const std::uint8_t> rgb, int width, int height) {
    // Between its exact outermost pixels and four pixels in (its largest factor) the monitor's
    // enlargement brightens each row and column by up to a seventh of the edge's level (a faint
    // frame that would read as ink beside thin glyphs): those lines are levelled, not cut off,
    // as glyphs of a zone drawn tight around them reach into them.
    constexpr int frame = 4;
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    std::vector<std::uint8_t> picture(rgb.begin(), rgb.begin() + static_cast<std::ptrdiff_t>(width) * height * 3);
    const std::array<int, 3> ground = BorderColour(picture, width, height);
    if (width > 4 * frame && height > 4 * frame) {
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        // The outermost pixels, unblurred, would outweigh the blurred ink inside.
        SetLine(&picture[0], width, 3, ground);
        SetLine(&picture[static_cast<std::size_t>(height - 1) * row], width, 3, ground);
        SetLine(&picture[0], height, row, ground);
        SetLine(&picture[static_cast<std::size_t>(width - 1) * 3], height, row, ground);
        for (int k = 1; k < frame; ++k) {
            LevelLine(&picture[static_cast<std::size_t>(k) * row], width, 3, ground);
            LevelLine(&picture[static_cast<std::size_t>(height - 1 - k) * row], width, 3, ground);
            LevelLine(&picture[static_cast<std::size_t>(k) * 3], height, row, ground);
            LevelLine(&picture[static_cast<std::size_t>(width - 1 - k) * 3], height, row, ground);
        }
    }
    return learned::MakeInkMapAgainst(picture, width, height, ground);
}

GlyphRuns FindGlyphRuns(const learned::InkMap& map) {
    GlyphRuns found;
    if (!map.hasInk) {
        return found;
    }
    found.runs = learned::JoinBridgedRuns(map, learned::FindInkRuns(map));
    if (!found.runs.empty()) {
        found.line.top = found.runs.front().top;
        found.line.bottom = found.runs.front().bottom;
        for (const learned::GlyphBox& run : found.runs) {
            found.line.top = std::min(found.line.top, run.top);
            found.line.bottom = std::max(found.line.bottom, run.bottom);
        }
    }
    return found;
}

learned::GlyphBox JoinedBox(const learned::GlyphBox& a, const learned::GlyphBox& b) {
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

bool MayJoin(const learned::GlyphBox& a, const learned::GlyphBox& b, TextLine line) {
    const int height = LineHeightOf(line);
    return (b.x0 - a.x1) * 3 <= height && b.x1 - a.x0 <= height;
}

bool MaySplit(const learned::GlyphBox& box, TextLine line) {
    return box.Width() * 100 >= LineHeightOf(line) * 45;
}

std::vector<int> CutColumns(const learned::InkMap& map, const learned::GlyphBox& box) {
    std::vector<int> strongest(static_cast<std::size_t>(box.Width()), 0);
    for (int x = box.x0; x < box.x1; ++x) {
        for (int y = box.top; y < box.bottom; ++y) {
            strongest[static_cast<std::size_t>(x - box.x0)] =
                std::max<int>(strongest[static_cast<std::size_t>(x - box.x0)], map.At(x, y));
        }
    }
    // A column inside a glyph mostly crosses a full stroke; a join between two is fainter.
    std::vector<int> cuts;
    const int n = box.Width();
    for (int i = 1; i + 1 < n;) {
        const auto at = [&](int k) { return strongest[static_cast<std::size_t>(k)]; };
        int end = i;
        while (end + 1 < n && at(end + 1) == at(i)) {
            ++end;
        }
        if (at(i) < valleyInk && at(i) < at(i - 1) && end + 1 < n && at(i) < at(end + 1)) {
            cuts.push_back(box.x0 + (i + end + 1) / 2);
        }
        i = end + 1;
    }
    return cuts;
}

std::vector<int> PitchCuts(const learned::InkMap& map, const learned::GlyphBox& box, TextLine line) {
    std::vector<int> cuts;
    const int height = LineHeightOf(line);
    const int width = box.Width();
    if (width * 10 <= height * 8) {
        return cuts;
    }
    std::vector<int> columnInk(static_cast<std::size_t>(width), 0);
    for (int x = box.x0; x < box.x1; ++x) {
        for (int y = box.top; y < box.bottom; ++y) {
            columnInk[static_cast<std::size_t>(x - box.x0)] += map.At(x, y);
        }
    }
    for (int glyphs = 2; glyphs <= 5; ++glyphs) {
        // Digits are 0.3 to 0.9 of the line height wide.
        if (width * 10 < height * 3 * glyphs || width * 10 > height * 9 * glyphs) {
            continue;
        }
        const int reach = std::max(width / (4 * glyphs), 1);
        for (int k = 1; k < glyphs; ++k) {
            const int centre = k * width / glyphs;
            int best = centre;
            for (int x = std::max(centre - reach, 1); x <= std::min(centre + reach, width - 1); ++x) {
                if (columnInk[static_cast<std::size_t>(x)] < columnInk[static_cast<std::size_t>(best)]) {
                    best = x;
                }
            }
            cuts.push_back(box.x0 + best);
        }
    }
    return cuts;
}

std::vector<int> CutEdges(const learned::GlyphBox& box, std::vector<int> cuts) {
    cuts.push_back(box.x0);
    cuts.push_back(box.x1);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

std::optional<learned::GlyphBox> PartBox(const learned::InkMap& map, const learned::GlyphBox& box, int x0, int x1,
                                         TextLine line) {
    auto part = InkBox(map, x0, x1, {box.top, box.bottom});
    if (!part || part->Width() > LineHeightOf(line)) {
        return std::nullopt;
    }
    return part;
}

std::vector<learned::GlyphBox> AllCandidateBoxes(const learned::InkMap& map, const GlyphRuns& runs) {
    std::vector<learned::GlyphBox> boxes;
    const auto add = [&](const learned::GlyphBox& box) {
        const bool seen = std::any_of(boxes.begin(), boxes.end(), [&](const learned::GlyphBox& b) {
            return b.x0 == box.x0 && b.x1 == box.x1 && b.top == box.top && b.bottom == box.bottom;
        });
        if (!seen) {
            boxes.push_back(box);
        }
    };
    const auto addParts = [&](const learned::GlyphBox& box) {
        if (!MaySplit(box, runs.line)) {
            return;
        }
        std::vector<int> cuts = CutColumns(map, box);
        const std::vector<int> pitch = PitchCuts(map, box, runs.line);
        cuts.insert(cuts.end(), pitch.begin(), pitch.end());
        const std::vector<int> edges = CutEdges(box, cuts);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            for (std::size_t j = i + 1; j < edges.size(); ++j) {
                if (const auto part = PartBox(map, box, edges[i], edges[j], runs.line)) {
                    add(*part);
                }
            }
        }
    };
    const std::size_t count = runs.runs.size();
    for (std::size_t i = 0; i < count; ++i) {
        learned::GlyphBox joined = runs.runs[i];
        add(joined);
        addParts(joined);
        for (std::size_t j = i + 1; j < count && j < i + 3 && MayJoin(joined, runs.runs[j], runs.line); ++j) {
            joined = JoinedBox(joined, runs.runs[j]);
            add(joined);
        }
    }
    return boxes;
}

} // namespace zanto::builtin
