// Feeds arbitrary bytes to the version page's rule, as a whole page and as one line. A
// version is four characters read as a decimal, so it is finite and at most four digits.
#include "update/version_page.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool Plausible(double version) {
    return std::isfinite(version) && std::fabs(version) <= 9999;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const double latest = zanto::update::LatestVersionInPage(page);
    Require(Plausible(latest));
    const std::string_view line(page.constData(), static_cast<std::size_t>(page.size()));
    if (const auto version = zanto::update::VersionInLine(line)) {
        Require(Plausible(*version));
        // A hit needs the mark and six characters after it.
        Require(line.find("Ver") != std::string_view::npos && line.find("Ver") + 9 <= line.size());
    }
    return 0;
}
