// The version page's rule: the number after "Ver" on the last line that has one.
#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

namespace zanto::update {

// The longest piece of a line looked at in one read; longer lines are read in pieces.
inline constexpr int kPageLinePiece = 2047;

// The number of the first "Ver" (exact case) that is followed by at least six more
// characters: the four characters after it, read as a decimal number as far as they form
// one (0 when they do not). Nothing when the line has no such "Ver".
std::optional<double> VersionInLine(std::string_view line);

// The version of the last line with a hit; 0 when no line has one.
double LatestVersionInPage(const QByteArray& page);

} // namespace zanto::update
