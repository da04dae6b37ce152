#include "update/version_page.h"

#include <cctype>

namespace zanto::update {

namespace {

// Leading blanks, an optional sign, digits and one decimal point: what a C library's
// decimal reading takes, without exponents, hexadecimal or "inf".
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
    double value = 0;
    double scale = 0; // 0 before the decimal point, then the weight of the next digit
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && scale == 0) {
            scale = 0.1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else {
            break;
        }
    }
    return sign * value;
}

} // namespace

std::optional<double> VersionInLine(std::string_view line) {
    constexpr std::string_view kMark = "Ver";
    constexpr std::size_t kAfter = 6;
    for (std::size_t at = 0; at + kMark.size() + kAfter <= line.size(); ++at) {
        if (line.substr(at, kMark.size()) == kMark) {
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
