/*
 * Scans page text for a version number. The page is split into lines, long lines into pieces, and
 * each piece is searched for a mark whose following characters are read as a decimal. The last hit
 * wins, whatever its size, so 11.8 followed by 11.7 gives 11.7.
 */
#include "update/version_page.h"

#include <cctype>
#include <charconv>

namespace zanto::update {

namespace {

// Leading blanks, an optional sign, digits and one decimal point: what a C library's
// decimal reading takes, without exponents, hexadecimal or "inf"; rounded as the compiler
// rounds the same digits, so "11.80" equals the program's 11.8.
double LeadingDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    double sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    const std::size_t begin = i;
    bool point = false;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !point))) {
        point = point || text[i] == '.';
        ++i;
    }
    double value = 0;
    // from_chars takes no plus sign, hence the separate sign above; when it finds no number it
    // leaves value at 0.
    std::from_chars(text.data() + begin, text.data() + i, value, std::chars_format::fixed);
    return sign * value;
}

} // namespace

std::optional<double> VersionInLine(std::string_view line) {
    constexpr std::string_view kMark = "Ver";
    constexpr std::size_t kAfter = 6;
    // Adding on the left keeps the test valid for short lines, where an unsigned subtraction would
    // wrap.
    for (std::size_t at = 0; at + kMark.size() + kAfter <= line.size(); ++at) {
        if (line.substr(at, kMark.size()) == kMark) {
            // "Ver11.80 beta" passes on "11.8", so the result is 11.8.
            return LeadingDecimal(line.substr(at + kMark.size(), 4));
        }
    }
    return std::nullopt;
}

double LatestVersionInPage(const QByteArray& page) {
    double latest = 0;
    std::string_view rest(page.constData(), static_cast<std::size_t>(page.size()));
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0 and repeat it forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        for (std::size_t at = 0; at < line.size(); at += kPageLinePiece) {
            if (const auto version = VersionInLine(line.substr(at, kPageLinePiece))) {
                latest = *version;
            }
        }
    }
    return latest;
}

} // namespace zanto::update
