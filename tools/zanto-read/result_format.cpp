// Text and JSON output of zanto-read.
#include "result_format.h"

#include <initializer_list>
#include <sstream>
#include <utility>

namespace zanto::tools {
namespace {

using engine::RunStage;

// Compares the enum values as numbers, so RunStage must list its stages in the order a run passes
// them. The stage asked for counts as reached when it is the last one the run got to.
bool Reached(const engine::StageResults& stages, RunStage stage) {
    return static_cast<int>(stages.stageReached) >= static_cast<int>(stage);
}

using Fields = std::initializer_list<std::pair<const char*, std::int32_t>>;

// Keys go out without escaping, so they must be plain names free of quotes and backslashes. The
// separator is empty for the first field and a comma from then on: start 3 and end 9 give
// {"start":3,"end":9}.
void WriteObject(std::ostringstream& out, Fields fields) {
    out << '{';
    const char* separator = "";
    for (const auto& [key, value] : fields) {
        out << separator << '"' << key << "\":" << value;
        separator = ",";
    }
    out << '}';
}

// Starts with a comma, so the enclosing object must already hold a member; in FormatJson that is
// rc. `toFields` writes the whole item, braces included, and an empty vector still gives its key
// with [].
template <typename Item, typename ToFields>
void WriteArray(std::ostringstream& out, const char* key, const std::vector<Item>& items, ToFields toFields) {
    out << ",\"" << key << "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out << ',';
        }
        toFields(out, items[i]);
    }
    out << ']';
}

} // namespace

std::string FormatTextLine(const std::string& path, const FileRecognition& result) {
    std::ostringstream out;
    out << path << ": rc " << result.rc;
    // A non-zero rc ends the line here, so codes or a reading left in the result are not printed.
    if (result.rc != 0) {
        out << "  no digits found";
        return out.str();
    }
    out << "  codes";
    for (std::int32_t code : result.codes) {
        out << ' ' << code;
    }
    out << "  number " << result.reading.value;
    if (result.reading.unreadable != 0) {
        out << " (unreadable)";
    }
    return out.str();
}

// Only rc is written without a condition, and each later piece brings its own leading comma, so
// pieces can be left out freely. A run that did not reach Prepared gives just the rc member.
std::string FormatJson(const FileRecognition& result) {
    const engine::StageResults& s = result.stages;
    std::ostringstream out;
    out << "{\"rc\":" << result.rc;
    if (Reached(s, RunStage::Prepared)) {
        out << ",\"channel\":" << s.channel << ",\"polarity\":" << s.polarity << ",\"inkThreshold\":" << s.inkThreshold;
    }
    if (Reached(s, RunStage::StrokeMeasured)) {
        out << ",\"fontThreshold\":" << s.fontThreshold;
    }
    // Prepared is tested a second time because fontThreshold, which needs the later StrokeMeasured
    // stage, stands between inkThreshold and bandTop in the key order.
    if (Reached(s, RunStage::Prepared)) {
        out << ",\"bandTop\":" << s.bandTop << ",\"bandBottom\":" << s.bandBottom;
    }
    if (Reached(s, RunStage::StrokeMeasured)) {
        out << ",\"strokeWidth\":" << s.strokeWidth;
    }
    if (Reached(s, RunStage::Segmented)) {
        WriteArray(out, "segments", s.segments, [](std::ostringstream& o, const engine::SegmentResult& g) {
            WriteObject(o, {{"start", g.start}, {"end", g.end}, {"peak", g.peak}, {"flag", g.flag}});
        });
        WriteArray(out, "candidates", s.candidates, [](std::ostringstream& o, const engine::CandidateResult& c) {
            WriteObject(o, {{"x0", c.x0},
                            {"x1", c.x1},
                            {"peak", c.peak},
                            {"solid", c.solid},
                            {"midLen", c.midLen},
                            {"upperShape", c.upperShape},
                            {"lowerShape", c.lowerShape},
                            {"holeCount", c.holeCount},
                            {"digit", c.digit}});
        });
        WriteArray(out, "boxes", s.boxes, [](std::ostringstream& o, const engine::BoxResult& b) {
            WriteObject(o, {{"x0", b.x0},
                            {"x1", b.x1},
                            {"top", b.top},
                            {"bottom", b.bottom},
                            {"firstDigit", b.firstDigit},
                            {"code", b.code}});
        });
    }
    // The digits are taken from the codes of the boxes, in box order, and not from result.codes.
    // Three boxes with codes 3, 4 and 5 give "digits":[3,4,5].
    if (Reached(s, RunStage::Classified)) {
        out << ",\"digits\":[";
        for (std::size_t i = 0; i < s.boxes.size(); ++i) {
            out << (i > 0 ? "," : "") << s.boxes[i].code;
        }
        out << ']';
    }
    out << '}';
    return out.str();
}

std::string FormatReaderLine(const std::string& path, std::int32_t rc, const std::vector<std::int32_t>& codes,
                             int digitCount) {
    // Stages stay at their defaults, which is enough because FormatTextLine does not read them.
    FileRecognition result;
    result.ran = true;
    result.rc = rc;
    if (rc == 0) {
        result.codes = codes;
        // The reading must be filled before it is decoded. With digitCount 3, the codes 1 3 4 5
        // give the number 345.
        monitor::KeepLastDigits(result.reading, result.codes, digitCount);
        monitor::DecodeReading(result.reading);
    }
    return FormatTextLine(path, result);
}

std::string JsonArray(const std::vector<std::int32_t>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i > 0 ? "," : "") + std::to_string(values[i]);
    }
    return text + "]";
}

} // namespace zanto::tools
