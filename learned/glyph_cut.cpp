// Column runs, specks dropped, and the joining of runs that belong to one glyph.
#include "learned/glyph_cut.h"

#include <algorithm>
#include <cstdlib>

namespace zanto::learned {
namespace {

GlyphBox Joined(const GlyphBox& a, const GlyphBox& b) {
    return {a.x0, b.x1, std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// Rows of the run's columns that hold glyph ink.
void FitRows(const InkMap& map, GlyphBox& box) {
    box.top = map.height;
    box.bottom = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (map.At(x, y) >= glyphInkLevel) {
                box.top = std::min(box.top, y);
                box.bottom = y + 1;
                break;
            }
        }
    }
}

// Runs of columns in [x0, x1) holding ink at `level` or more, without runs lower than a
// third of `tallest` (the tallest run found when 0).
std::vector<GlyphBox> RunsAtLevel(const InkMap& map, int x0, int x1, int level, int tallest) {
    std::vector<bool> inked(static_cast<std::size_t>(x1 - x0), false);
    for (int y = 0; y < map.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (map.At(x, y) >= level) {
                inked[static_cast<std::size_t>(x - x0)] = true;
            }
        }
    }
    std::vector<GlyphBox> runs;
    for (int x = x0; x < x1;) {
        if (!inked[static_cast<std::size_t>(x - x0)]) {
            ++x;
            continue;
        }
        GlyphBox box;
        box.x0 = x;
        while (x < x1 && inked[static_cast<std::size_t>(x - x0)]) {
            ++x;
        }
        box.x1 = x;
        FitRows(map, box);
        runs.push_back(box);
    }
    if (tallest == 0) {
        for (const GlyphBox& box : runs) {
            tallest = std::max(tallest, box.Height());
        }
    }
    std::erase_if(runs, [tallest](const GlyphBox& box) { return box.Height() * 3 < tallest; });
    return runs;
}

// How faint the join at column x is: its strongest ink first, then its sum (lower is fainter).
int JoinInk(const InkMap& map, const GlyphBox& run, int x) {
    int strongest = 0;
    int sum = 0;
    for (int y = run.top; y < run.bottom; ++y) {
        strongest = std::max(strongest, static_cast<int>(map.At(x, y)));
        sum += map.At(x, y);
    }
    return strongest * 65536 + sum;
}

// The run in two parts at its faintest join: the column whose strongest ink is weakest (two
// glyphs touch only by the blur of their edges, while even a thin part of a glyph holds a
// full stroke), of those the one with the least ink. The first glyph is cut off within
// `reach` columns of where the glyphs' even pitch puts its end (digits mostly share one
// width). False when it is too narrow to split.
bool SplitRun(const InkMap& map, const GlyphBox& run, int glyphs, int reach, std::vector<GlyphBox>& parts) {
    const int pitch = run.Width() / std::max(glyphs, 2);
    const int from = run.x0 + std::max(pitch - reach, 1);
    const int to = std::min(run.x0 + pitch + reach + 1, run.x1 - 1);
    int faintest = 1 << 30;
    int cut = -1;
    for (int x = from; x < to; ++x) {
        const int join = JoinInk(map, run, x);
        if (join < faintest) {
            faintest = join;
            cut = x;
        }
    }
    if (cut < 0) {
        return false;
    }
    // Glyphs blurred into each other leave no join fainter than a stroke: cut at the pitch.
    if (faintest >= 65536 * glyphInkLevel * 3 / 2) {
        cut = run.x0 + pitch;
    }
    GlyphBox left{run.x0, cut, 0, 0};
    GlyphBox right{cut, run.x1, 0, 0};
    FitRows(map, left);
    FitRows(map, right);
    if (left.Height() < 1 || right.Height() < 1) {
        return false;
    }
    parts = {left, right};
    return true;
}

// Columns beside the even pitch where a taught run may be cut at a fainter join. Narrow: a
// cut where the samples come closest, or at a faint join far off the pitch, leaves part of
// one blurred neighbour in the other's sample the first time two digits are taught touching,
// and such a sample stays (a 0 taught only beside an 8 carries the 8's edge either way, but
// evenly, as it will be cut when read).
constexpr int teachReach = 1;

// The cut of a run of two glyphs where both parts come closest to taught samples. Tried are
// the middle column and the three faintest local minima of the join ink off the run's outer
// fifths, then the columns beside the best. False when no column can be cut.
bool SplitRunByScore(const InkMap& map, const GlyphBox& run, const GlyphScore& score, std::vector<GlyphBox>& parts) {
    const int from = run.x0 + std::max(run.Width() / 5, 1);
    const int to = run.x1 - std::max(run.Width() / 5, 1);
    int best = 1 << 30;
    int bestCut = -1;
    const auto tryCut = [&](int cut) {
        if (cut < from || cut >= to) {
            return;
        }
        GlyphBox left{run.x0, cut, 0, 0};
        GlyphBox right{cut, run.x1, 0, 0};
        FitRows(map, left);
        FitRows(map, right);
        if (left.Height() < 1 || right.Height() < 1) {
            return;
        }
        // The worse part counts most: one part very like a sample makes up little for the
        // other being unlike any (a cut that gives one glyph its neighbour's edge).
        const int leftDistance = score(left);
        const int rightDistance = score(right);
        const int distance = 4 * std::max(leftDistance, rightDistance) + std::min(leftDistance, rightDistance);
        if (distance < best) {
            best = distance;
            bestCut = cut;
            parts = {left, right};
        }
    };
    std::vector<std::pair<int, int>> minima; // join ink, column
    for (int x = from, previous = JoinInk(map, run, from - 1), here = JoinInk(map, run, from); x < to; ++x) {
        const int next = JoinInk(map, run, x + 1);
        if (here <= previous && here <= next) {
            minima.emplace_back(here, x);
        }
        previous = here;
        here = next;
    }
    std::sort(minima.begin(), minima.end());
    minima.resize(std::min<std::size_t>(minima.size(), 3));
    tryCut(run.x0 + run.Width() / 2);
    for (const auto& minimum : minima) {
        tryCut(minimum.second);
    }
    const int coarse = bestCut;
    tryCut(coarse - 1);
    tryCut(coarse + 1);
    return bestCut >= 0;
}

// Faint ink at or above this level (of 255) ties two runs.
constexpr int bridgeLevel = 20;

// Joins each run to the one before when `tied(gap start, gap end, top, bottom)` holds for the
// columns between them and the rows either covers.
template <typename Tied>
std::vector<GlyphBox> JoinTiedRuns(const std::vector<GlyphBox>& runs, const Tied& tied) {
    std::vector<GlyphBox> joined;
    for (const GlyphBox& run : runs) {
        if (!joined.empty() && tied(joined.back().x1, run.x0, std::min(joined.back().top, run.top),
                                    std::max(joined.back().bottom, run.bottom))) {
            joined.back() = Joined(joined.back(), run);
        } else {
            joined.push_back(run);
        }
    }
    return joined;
}

} // namespace

std::vector<GlyphBox> FindInkRuns(const InkMap& map) {
    if (!map.hasInk) {
        return {};
    }
    return RunsAtLevel(map, 0, map.width, glyphInkLevel, 0);
}

std::vector<GlyphBox> SplitWideRuns(const InkMap& map, const std::vector<GlyphBox>& runs, int maxWidth, int glyphWidth,
                                    const GlyphScore& score) {
    if (maxWidth < 1) {
        return runs;
    }
    std::vector<GlyphBox> result;
    std::vector<GlyphBox> pending(runs.rbegin(), runs.rend());
    while (!pending.empty()) {
        const GlyphBox run = pending.back();
        pending.pop_back();
        std::vector<GlyphBox> parts;
        // Glyphs that touch stand a little wider than a typical glyph each.
        const int glyphs = std::max(2, (run.Width() * 10 + glyphWidth * 3) / std::max(10 * glyphWidth, 1));
        const bool pair = glyphs == 2 && score;
        // Joins far off the pitch are mostly inside a glyph that blurs into its neighbours.
        const int reach = run.Width() / glyphs / 20;
        if (run.Width() > maxWidth &&
            (pair ? SplitRunByScore(map, run, score, parts) : SplitRun(map, run, glyphs, reach, parts))) {
            pending.insert(pending.end(), parts.rbegin(), parts.rend());
        } else {
            result.push_back(run);
        }
    }
    return result;
}

bool SplitToCount(const InkMap& map, std::vector<GlyphBox>& runs, std::size_t count, int minWidth) {
    while (!runs.empty() && runs.size() < count) {
        const auto widest = std::max_element(
            runs.begin(), runs.end(), [](const GlyphBox& a, const GlyphBox& b) { return a.Width() < b.Width(); });
        if (widest->Width() <= minWidth) {
            return false;
        }
        std::vector<GlyphBox> parts;
        const int glyphs = static_cast<int>(count - runs.size()) + 1;
        if (!SplitRun(map, *widest, glyphs, teachReach, parts)) {
            return false;
        }
        const auto at = runs.erase(widest);
        runs.insert(at, parts.begin(), parts.end());
    }
    return runs.size() >= count;
}

std::vector<GlyphBox> JoinBridgedRuns(const InkMap& map, const std::vector<GlyphBox>& runs) {
    return JoinTiedRuns(runs, [&map](int x0, int x1, int top, int bottom) {
        for (int x = x0; x < x1; ++x) {
            bool inked = false;
            for (int y = top; y < bottom && !inked; ++y) {
                inked = map.At(x, y) >= bridgeLevel;
            }
            if (!inked) {
                return false;
            }
        }
        return true;
    });
}

std::vector<GlyphBox> JoinBarredRuns(const InkMap& map, const std::vector<GlyphBox>& runs) {
    return JoinTiedRuns(runs, [&map](int x0, int x1, int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            bool barred = true;
            for (int x = x0; x < x1 && barred; ++x) {
                // A row beside may carry the bar on: a thin bar drawn at a slant steps a row.
                int ink = map.At(x, y);
                ink = std::max(ink, y > 0 ? static_cast<int>(map.At(x, y - 1)) : 0);
                ink = std::max(ink, y + 1 < map.height ? static_cast<int>(map.At(x, y + 1)) : 0);
                barred = ink >= bridgeLevel;
            }
            if (barred) {
                return true;
            }
        }
        return false;
    });
}

int LineHeight(const std::vector<GlyphBox>& boxes) {
    if (boxes.empty()) {
        return 0;
    }
    int top = boxes.front().top;
    int bottom = boxes.front().bottom;
    for (const GlyphBox& box : boxes) {
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.bottom);
    }
    return bottom - top;
}

std::vector<GlyphBox> JoinCloseRuns(const std::vector<GlyphBox>& runs, int maxGap) {
    std::vector<GlyphBox> glyphs;
    for (const GlyphBox& run : runs) {
        if (!glyphs.empty() && run.x0 - glyphs.back().x1 <= maxGap) {
            glyphs.back() = Joined(glyphs.back(), run);
        } else {
            glyphs.push_back(run);
        }
    }
    return glyphs;
}

std::vector<GlyphBox> JoinSlivers(const std::vector<GlyphBox>& runs, int maxWidth, int maxGap) {
    std::vector<GlyphBox> joined;
    GlyphBox carried; // a sliver on its way to the run on its right
    bool carrying = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const GlyphBox run = carrying ? Joined(carried, runs[i]) : runs[i];
        carrying = false;
        if (runs[i].Width() <= maxWidth) {
            const int leftGap = joined.empty() ? maxGap + 1 : run.x0 - joined.back().x1;
            const int rightGap = i + 1 < runs.size() ? runs[i + 1].x0 - run.x1 : maxGap + 1;
            if (leftGap <= std::min(rightGap, maxGap)) {
                joined.back() = Joined(joined.back(), run);
                continue;
            }
            if (rightGap < leftGap && rightGap <= maxGap) {
                carried = run;
                carrying = true;
                continue;
            }
        }
        joined.push_back(run);
    }
    return joined;
}

bool JoinToCount(std::vector<GlyphBox>& runs, std::size_t count, std::vector<int>& joinedGaps,
                 std::vector<int>& keptGaps) {
    joinedGaps.clear();
    keptGaps.clear();
    if (runs.size() < count || count == 0) {
        return false;
    }
    while (runs.size() > count) {
        std::size_t closest = 0;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            if (runs[i + 1].x0 - runs[i].x1 < runs[closest + 1].x0 - runs[closest].x1) {
                closest = i;
            }
        }
        joinedGaps.push_back(runs[closest + 1].x0 - runs[closest].x1);
        runs[closest] = Joined(runs[closest], runs[closest + 1]);
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
    }
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        keptGaps.push_back(runs[i + 1].x0 - runs[i].x1);
    }
    return true;
}

} // namespace zanto::learned
