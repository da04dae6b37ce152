// Each run of inked columns is classified; neighbours that only together make a sure digit are
// joined, and a run that is no sure digit (or too wide for one) is cut where both parts are.
#include "builtin/builtin_reader.h"

#include "builtin/digit_net.h"
#include "builtin/glyph_candidates.h"
#include "builtin/weights_file.h"
#include "platform/bounded_file.h"

#include <algorithm>
#include <optional>

namespace zanto::builtin {
namespace {

struct Scored {
    learned::GlyphBox box;
    ClassChoice choice;
};

class Reader {
public:
    Reader(const BuiltinModel& model, const learned::InkMap& map, TextLine line)
        : model_(model), map_(map), line_(line) {}

    Scored Score(const learned::GlyphBox& box) const {
        return {box, ClassifyCells(model_.net, MakeGlyphCells(map_, box, line_))};
    }

    bool Sure(const ClassChoice& choice) const {
        return choice.best != notDigitClass && choice.confidence >= model_.acceptPerMille;
    }

    // Runs joined where the union is a sure digit and some part alone is not.
    std::vector<Scored> Join(const std::vector<learned::GlyphBox>& runs) const {
        std::vector<Scored> singles;
        for (const learned::GlyphBox& run : runs) {
            singles.push_back(Score(run));
        }
        std::vector<Scored> glyphs;
        for (std::size_t i = 0; i < singles.size();) {
            std::size_t taken = 1;
            Scored best = singles[i];
            learned::GlyphBox joined = singles[i].box;
            bool allSure = Sure(singles[i].choice);
            for (std::size_t j = i + 1; j < singles.size() && j < i + 3 && MayJoin(joined, singles[j].box, line_);
                 ++j) {
                joined = JoinedBox(joined, singles[j].box);
                allSure = allSure && Sure(singles[j].choice);
                if (allSure) {
                    continue;
                }
                const Scored union_ = Score(joined);
                if (Sure(union_.choice)) {
                    best = union_;
                    taken = j - i + 1;
                }
            }
            glyphs.push_back(best);
            i += taken;
        }
        return glyphs;
    }

    // The glyphs of a box: itself, or the parts between its valleys that read as sure digits
    // with the highest lowest confidence; cuts at an even pitch when the valleys give none.
    std::vector<Scored> Split(const Scored& whole) const {
        const bool tooWide = whole.box.Width() * 10 > (line_.bottom - line_.top) * 9;
        if (!MaySplit(whole.box, line_) || (Sure(whole.choice) && !tooWide)) {
            return {whole};
        }
        std::vector<int> cuts = CutColumns(map_, whole.box);
        std::optional<std::vector<Scored>> pieces = SurestPieces(whole, CutEdges(whole.box, cuts));
        if (!pieces) {
            const std::vector<int> pitch = PitchCuts(map_, whole.box, line_);
            if (!pitch.empty()) {
                cuts.insert(cuts.end(), pitch.begin(), pitch.end());
                pieces = SurestPieces(whole, CutEdges(whole.box, cuts));
            }
        }
        return pieces ? *pieces : std::vector<Scored>{whole};
    }

    // The sure digits between `edges` (the box's own first and last) whose lowest confidence is
    // highest, walking the edges left to right; none when no such reading exists.
    std::optional<std::vector<Scored>> SurestPieces(const Scored& whole, const std::vector<int>& edges) const {
        struct Path {
            int score = -1; // lowest confidence of its pieces; -1 when no path of sure pieces
            std::vector<Scored> pieces;
        };
        std::vector<Path> best(edges.size());
        best[0].score = 1000;
        for (std::size_t j = 1; j < edges.size(); ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                if (best[i].score < 0) {
                    continue;
                }
                const auto part = PartBox(map_, whole.box, edges[i], edges[j], line_);
                if (!part) {
                    continue;
                }
                const Scored piece = i == 0 && j + 1 == edges.size() ? whole : Score(*part);
                if (!Sure(piece.choice)) {
                    continue;
                }
                const int score = std::min(best[i].score, piece.choice.confidence);
                if (score > best[j].score) {
                    best[j].score = score;
                    best[j].pieces = best[i].pieces;
                    best[j].pieces.push_back(piece);
                }
            }
        }
        if (best.back().score < 0) {
            return std::nullopt;
        }
        return best.back().pieces;
    }

private:
    const BuiltinModel& model_;
    const learned::InkMap& map_;
    TextLine line_;
};

} // namespace

std::vector<std::int32_t> BuiltinReading::Codes() const {
    std::vector<std::int32_t> codes;
    codes.reserve(glyphs.size());
    for (const BuiltinGlyph& glyph : glyphs) {
        codes.push_back(glyph.digit);
    }
    return codes;
}

std::optional<BuiltinModel> LoadBuiltinModel(const std::string& pathUtf8, std::string& error) {
    const platform::BoundedFile file = platform::ReadBoundedFile(pathUtf8, maxWeightsBytes);
    if (file.status != platform::BoundedFileStatus::Ok) {
        error = file.status == platform::BoundedFileStatus::Missing ? "no reader weights file " + pathUtf8
                                                                    : pathUtf8 + ": " + file.reason;
        return std::nullopt;
    }
    std::string why;
    auto model = DecodeWeights(file.bytes, why);
    if (!model) {
        error = pathUtf8 + ": " + why;
    }
    return model;
}

BuiltinReading ReadBuiltin(const BuiltinModel& model, std::span<const std::uint8_t> rgb, int width, int height) {
    BuiltinReading reading;
    const learned::InkMap map = MakeZoneInk(rgb, width, height);
    const GlyphRuns runs = FindGlyphRuns(map);
    if (runs.runs.empty()) {
        return reading;
    }
    const Reader reader(model, map, runs.line);
    for (const Scored& glyph : reader.Join(runs.runs)) {
        for (const Scored& piece : reader.Split(glyph)) {
            BuiltinGlyph out;
            out.left = piece.box.x0;
            out.right = piece.box.x1;
            out.top = piece.box.top;
            out.bottom = piece.box.bottom;
            out.digit = reader.Sure(piece.choice) ? piece.choice.best : -1;
            out.confidence = piece.choice.confidence;
            reading.glyphs.push_back(out);
        }
    }
    reading.rc = 0;
    return reading;
}

} // namespace zanto::builtin
