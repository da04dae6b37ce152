// Loads the set, runs the learned reader per file and prints as the engine's run prints.
#include "learned_run.h"

#include "file_recognition.h"
#include "learned/learned_reader.h"
#include "learned/sample_set_file.h"
#include "result_format.h"
#include "zone_files.h"
#include "zone_rgb.h"

#include <iostream>
#include <sstream>

namespace zanto::tools {
namespace {

// "scores" and "boxes" are parallel arrays: entry i of both belongs to glyph i of the reading, so
// the two loops must keep the same order.
std::string LearnedJson(const learned::LearnedReading& reading) {
    std::ostringstream out;
    out << "{\"rc\":" << reading.rc << ",\"digits\":" << JsonArray(reading.Codes()) << ",\"scores\":[";
    for (std::size_t i = 0; i < reading.glyphs.size(); ++i) {
        out << (i > 0 ? "," : "") << reading.glyphs[i].score;
    }
    out << "],\"boxes\":[";
    for (std::size_t i = 0; i < reading.glyphs.size(); ++i) {
        const learned::GlyphBox& b = reading.glyphs[i].box;
        out << (i > 0 ? "," : "") << "{\"x0\":" << b.x0 << ",\"x1\":" << b.x1 << ",\"top\":" << b.top
            << ",\"bottom\":" << b.bottom << '}';
    }
    out << "]}";
    return out.str();
}

// Gives one "digit:count" pair per entry, separated by blanks, such as "0:3 1:5" when the set
// holds three samples of 0 and five of 1.
std::string DigitCounts(const learned::SampleSet& set) {
    std::ostringstream out;
    const auto counts = learned::SamplesPerDigit(set);
    for (std::size_t d = 0; d < counts.size(); ++d) {
        out << (d > 0 ? " " : "") << d << ':' << counts[d];
    }
    return out.str();
}

} // namespace

// Loads the set, adds the glyphs of one picture in memory, and saves only when teaching reports
// them stored, so an earlier failure never reaches the save. Taking the first file relies on
// ParseReadOptions, which accepts exactly one file with --teach.
int RunTeach(const ReadOptions& options) {
    const std::string& path = options.files.front();
    learned::SampleSetLoad load = learned::LoadSampleSet(options.teachSet);
    // A missing set is no error here, since teaching then starts from an empty one. Any other load
    // failure must stop the run: going on with an empty set would end in saving over a file that
    // exists but could not be read.
    if (!load.set && !load.missing) {
        std::cerr << "zanto-read: " << options.teachSet << ": " << load.error << '\n';
        return 1;
    }
    learned::SampleSet set = load.set ? std::move(*load.set) : learned::SampleSet{};
    std::string error;
    const auto zone = LoadZoneRgb(path, options.enlarge, error);
    if (!zone) {
        std::cerr << "zanto-read: " << path << ": " << error << '\n';
        return 1;
    }
    const learned::TeachResult taught =
        learned::TeachLearned(set, zone->rows, zone->width, zone->height, options.truth);
    if (!taught.stored) {
        std::cerr << "zanto-read: " << path << ": " << taught.message << "; nothing stored\n";
        return 1;
    }
    error = learned::SaveSampleSet(set, options.teachSet);
    if (!error.empty()) {
        std::cerr << "zanto-read: " << error << '\n';
        return 1;
    }
    std::cout << path << ": taught " << options.truth << "  samples " << DigitCounts(set) << std::endl;
    return 0;
}

// Unlike teaching, reading needs an existing set, so a missing one is an error here too.
int RunLearned(const ReadOptions& options) {
    const learned::SampleSetLoad load = learned::LoadSampleSet(options.learnedSet);
    if (!load.set) {
        std::cerr << "zanto-read: " << options.learnedSet << ": " << load.error << '\n';
        return 1;
    }
    // The set is loaded once and used for every zone; each result is flushed as it is printed, so
    // it shows before the next file is read.
    return ForEachZone(options, [&](const std::string& path, const ZoneRgb& zone) {
        const learned::LearnedReading reading = learned::ReadLearned(*load.set, zone.rows, zone.width, zone.height);
        std::cout << (options.json ? LearnedJson(reading)
                                   : FormatReaderLine(path, reading.rc, reading.Codes(), options.digitCount))
                  << std::endl;
    });
}

} // namespace zanto::tools
