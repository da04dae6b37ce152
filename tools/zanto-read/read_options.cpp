// Argument parsing for zanto-read: every option is checked, nothing is guessed.
#include "read_options.h"

#include <charconv>

namespace zanto::tools {
namespace {

// Accepts a number only if it fills the whole text and lies within the two limits, both included.
// With limits 2 and 4, "3" gives 3, while "5", "3x", "+3", " 3" and the empty text give nothing; a
// value too large for int is reported by from_chars and refused as well.
std::optional<int> ParseInt(const std::string& text, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Works in two passes: the loop collects options and checks each value by itself, then the tests
// after it check how the options combine. The first problem found is returned as the error with no
// options. An option given twice keeps its last value, while file names add up in order.
ParsedOptions ParseReadOptions(const std::vector<std::string>& args) {
    ReadOptions options;
    bool modeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not look at it again as an option. The value
        // is taken as it stands, even with a leading dash: "--out --json" names a file "--json".
        // Returns null when the option is the last argument.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--enlarge") {
            options.enlarge = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--builtin") {
            options.builtin = true;
        } else if (arg == "--cells") {
            options.cells = true;
        } else if (arg == "--weights") {
            const std::string* text = value();
            if (!text || text->empty()) {
                return {std::nullopt, "--weights needs a weights file"};
            }
            options.weights = *text;
        } else if (arg == "--frames") {
            options.frames = true;
        } else if (arg == "--digits") {
            const std::string* text = value();
            // A missing value and a bad one both end up as an empty optional, so one message
            // serves both.
            auto digits = text ? ParseInt(*text, 2, 4) : std::nullopt;
            if (!digits) {
                return {std::nullopt, "--digits takes 2, 3 or 4"};
            }
            options.digitCount = *digits;
        } else if (arg == "--mode") {
            const std::string* text = value();
            auto mode = text ? ParseInt(*text, 0, 4) : std::nullopt;
            if (!mode) {
                return {std::nullopt, "--mode takes 0, 1, 2, 3 or 4"};
            }
            options.outputMode = *mode;
            // Remembered separately because the usage text names 0 as the default mode, so the
            // stored value alone could not tell an explicit "--mode 0" from no --mode at all.
            modeGiven = true;
        } else if (arg == "--out") {
            const std::string* text = value();
            if (!text || text->empty()) {
                return {std::nullopt, "--out needs a file name"};
            }
            options.outPath = *text;
        } else if (arg == "--teach" || arg == "--learned" || arg == "--truth") {
            const std::string* text = value();
            if (!text || text->empty()) {
                // arg still names the option here although value() has moved i, because it was
                // bound to the element before the move.
                return {std::nullopt, arg + " needs " + (arg == "--truth" ? "a number" : "a sample-set file")};
            }
            (arg == "--teach" ? options.teachSet : arg == "--learned" ? options.learnedSet : options.truth) = *text;
        } else if (arg == "--") {
            // Everything after "--" is a file name, which lets a name such as "-a.bmp" through;
            // the loop must end here so that those names are not parsed as options.
            options.files.insert(options.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return {std::nullopt, "unknown option " + arg};
        } else {
            // A lone "-" also lands here, since the option test above asks for more than one
            // character.
            options.files.push_back(arg);
        }
    }
    // Comes before the combination checks so that --help and --version work without a file. A
    // faulty option anywhere in the arguments has already returned an error from the loop, even
    // after --help.
    if (options.help || options.version) {
        return {options, {}};
    }
    if (options.files.empty()) {
        return {std::nullopt, "no bitmap file given"};
    }
    // Both settings only shape the picture written to --out; RecognizeFile ignores them when there
    // is no output path.
    if (options.outPath.empty() && (modeGiven || options.frames)) {
        return {std::nullopt, "--mode and --frames need --out"};
    }
    const bool learned = !options.teachSet.empty() || !options.learnedSet.empty();
    if (!options.teachSet.empty() && !options.learnedSet.empty()) {
        return {std::nullopt, "--teach and --learned exclude each other"};
    }
    // The two sides differ exactly when one of the pair was given without the other. Empty can
    // stand for "not given" because the loop refuses empty values.
    if (options.teachSet.empty() != options.truth.empty()) {
        return {std::nullopt, "--teach and --truth go together"};
    }
    // --truth labels the glyphs of one picture, and RunTeach takes only the first file.
    if (!options.teachSet.empty() && options.files.size() > 1) {
        return {std::nullopt, "--teach takes a single input file"};
    }
    // --teach and --learned count as one reader because having both was refused above. For
    // example, --builtin with --cells makes 2 and is refused, while 0 leaves the reading to the
    // engine.
    const int readers = (learned ? 1 : 0) + (options.builtin ? 1 : 0) + (options.cells ? 1 : 0);
    if (readers > 1) {
        return {std::nullopt, "--builtin, --cells, --teach and --learned exclude each other"};
    }
    // Only LoadModel uses the weights path, and it runs for --builtin alone.
    if (!options.weights.empty() && !options.builtin) {
        return {std::nullopt, "--weights works with --builtin only"};
    }
    if ((options.builtin || options.cells) && !options.outPath.empty()) {
        return {std::nullopt, "--out works with the engine only, not with --builtin or --cells"};
    }
    if (learned && !options.outPath.empty()) {
        return {std::nullopt, "--out works with the engine only, not with --teach or --learned"};
    }
    // RecognizeFile truncates the output file on each write, so with several inputs only the last
    // picture would remain.
    if (!options.outPath.empty() && options.files.size() > 1) {
        return {std::nullopt, "--out takes a single input file"};
    }
    return {options, {}};
}

// The ranges in this text repeat the limits passed to ParseInt, 2 to 4 for --digits and 0 to 4 for
// --mode, so both places must change together. The caller picks the stream: standard output for
// --help, standard error after a bad argument.
std::string UsageText() {
    return "usage: zanto-read [--digits N] [--enlarge] [--json] [--out FILE [--mode 0..4] [--frames]] FILE...\n"
           "       zanto-read --teach SET --truth NUMBER [--enlarge] FILE\n"
           "       zanto-read --learned SET [--digits N] [--enlarge] [--json] FILE...\n"
           "       zanto-read --builtin [--weights FILE] [--digits N] [--enlarge] [--json] FILE...\n"
           "       zanto-read --cells [--enlarge] FILE...\n"
           "Reads bitmap files (8, 16, 24 or 32 bits per pixel) with the recognition engine and prints,\n"
           "per file, the return code, the codes left to right and the number the monitor would take.\n"
           "  --digits N   digits the monitor keeps, 2 to 4 (default 3)\n"
           "  --enlarge    enlarge the picture first, as the monitor enlarges a zone picture\n"
           "  --json       one JSON object per file with the results of every stage reached\n"
           "  --out FILE   write the engine's picture of the run to FILE (one input file only)\n"
           "  --mode M     0 working colours (default), 1 ink dots, 2 font dots, 3 and 4 the input\n"
           "               picture unchanged; with --enlarge, mode 0 shows red and blue exchanged,\n"
           "               in the channel order the monitor hands zone pictures to the engine\n"
           "  --frames     draw the character boxes in blue\n"
           "  --teach SET  add the glyphs of FILE, labelled by the digits of NUMBER left to right, to the\n"
           "               sample set SET (created when missing); nothing is stored when the glyphs and\n"
           "               the digits do not pair up\n"
           "  --learned SET  read with the taught sample set SET instead of the engine; a glyph unlike\n"
           "               every sample reads -1\n"
           "  --builtin    read with the built-in reader, which needs no teaching; a glyph it is not\n"
           "               sure of reads -1\n"
           "  --weights FILE  the built-in reader's weights (default: zanto-reader.weights beside the\n"
           "               program, else the installed one)\n"
           "  --cells      print, per file, every glyph box the built-in reader may classify with the\n"
           "               picture it classifies (hexadecimal cells), for its training program\n"
           "  --help, -h   print this text and exit\n"
           "  --version    print the version and exit\n"
           "Exit status: 0 when every file was read (or taught), 1 when a file could not be read,\n"
           "written or taught,\n"
           "2 for bad arguments.\n";
}

} // namespace zanto::tools
