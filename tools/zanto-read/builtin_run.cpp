// Loads the weights (given, or the first found beside the program or installed), reads per
// file and prints as the engine's run prints; confidences are integers, the same everywhere.
#include "builtin_run.h"

#include "builtin/builtin_reader.h"
#include "builtin/glyph_candidates.h"
#include "builtin/model_location.h"
#include "file_recognition.h"
#include "platform/executable_dir.h"
#include "result_format.h"
#include "zone_files.h"

#include <iostream>
#include <sstream>

namespace zanto::tools {
namespace {

// The object carries no file path, unlike the text line, so a caller matches JSON output to its
// files by order.
std::string BuiltinJson(const builtin::BuiltinReading& reading) {
    std::ostringstream out;
    out << "{\"rc\":" << reading.rc << ",\"digits\":" << JsonArray(reading.Codes()) << ",\"glyphs\":[";
    for (std::size_t i = 0; i < reading.glyphs.size(); ++i) {
        const builtin::BuiltinGlyph& g = reading.glyphs[i];
        out << (i > 0 ? "," : "") << "{\"digit\":" << g.digit << ",\"confidence\":" << g.confidence
            << ",\"left\":" << g.left << ",\"top\":" << g.top << ",\"right\":" << g.right << ",\"bottom\":" << g.bottom
            << '}';
    }
    out << "]}";
    return out.str();
}

// A weights file named in the options is the only one tried, with no fallback to the candidates.
// Without one, the candidates are tried in order and the first that loads wins; the reasons of
// those that failed are joined with "; " in error, which matters only when none loads.
std::optional<builtin::BuiltinModel> LoadModel(const ReadOptions& options, std::string& error) {
    if (!options.weights.empty()) {
        return builtin::LoadBuiltinModel(options.weights, error);
    }
    const std::vector<std::string> candidates = BuiltinModelCandidates(platform::ExecutableDir());
    for (const std::string& path : candidates) {
        std::string why;
        auto model = builtin::LoadBuiltinModel(path, why);
        if (model) {
            return model;
        }
        error += (error.empty() ? "" : "; ") + why;
    }
    return std::nullopt;
}

// Writes two characters per cell, high half first, so a cell of 0x3f becomes "3f" and a reader can
// split the text back at fixed positions.
std::string Hex(const builtin::GlyphCells& cells) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(cells.size() * 2);
    for (std::uint8_t cell : cells) {
        text.push_back(digits[cell >> 4]);
        text.push_back(digits[cell & 15]);
    }
    return text;
}

} // namespace

int RunBuiltin(const ReadOptions& options) {
    std::string error;
    // The model is loaded once, before any picture, and shared by all files; if it cannot be
    // loaded the run ends with status 1 and no file is read.
    const auto model = LoadModel(options, error);
    if (!model) {
        std::cerr << "zanto-read: " << error << '\n';
        return 1;
    }
    const int status = ForEachZone(options, [&](const std::string& path, const ZoneRgb& zone) {
        const builtin::BuiltinReading reading = builtin::ReadBuiltin(*model, zone.rows, zone.width, zone.height);
        std::cout << (options.json ? BuiltinJson(reading)
                                   : FormatReaderLine(path, reading.rc, reading.Codes(), options.digitCount))
                  << '\n';
    });
    // The lines end in a plain newline that does not flush, so the output is flushed once here
    // after the last file.
    std::cout.flush();
    return status;
}

// Needs no weights, because it stops before classification: it finds the ink, the glyph runs and
// the candidate boxes, and prints them. The output is JSON whether or not --json was given.
int RunCells(const ReadOptions& options) {
    const int status = ForEachZone(options, [](const std::string&, const ZoneRgb& zone) {
        const learned::InkMap ink = builtin::MakeZoneInk(zone.rows, zone.width, zone.height);
        const builtin::GlyphRuns runs = builtin::FindGlyphRuns(ink);
        std::cout << "{\"width\":" << zone.width << ",\"height\":" << zone.height << ",\"boxes\":[";
        const auto boxes = builtin::AllCandidateBoxes(ink, runs);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const learned::GlyphBox& b = boxes[i];
            // Each box is an array in the order x0, x1, top, bottom, cells, so both horizontal
            // edges come before the vertical ones. A program that parses this relies on the
            // positions, as there are no keys.
            std::cout << (i > 0 ? "," : "") << '[' << b.x0 << ',' << b.x1 << ',' << b.top << ',' << b.bottom << ",\""
                      << Hex(builtin::MakeGlyphCells(ink, b, runs.line)) << "\"]";
        }
        std::cout << "]}\n";
    });
    std::cout.flush();
    return status;
}

} // namespace zanto::tools
