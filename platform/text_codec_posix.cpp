// CP932 through iconv.
#include "platform/text_codec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace zanto::platform {

namespace {

// One conversion through iconv. With `strict`, any unconvertible or invalid input fails;
// otherwise invalid input is replaced by `replacement` and conversion goes on.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in, bool strict,
                                   std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    // The extra 16 bytes leave room for a character even when the input is very short. The size
    // needs no exact bound, because a full buffer just leads to another round.
    std::vector<char> buffer(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // iconv moves inPtr and inLeft past what it converted even when it then fails, so this
        // output is kept before the error is looked at.
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        // What remains is an invalid sequence or one cut off at the end of the input.
        if (strict) {
            ok = false;
            break;
        }
        out.append(replacement);
        // Skipping one byte lets the next be read afresh: 0x81 0x20 gives the replacement and then
        // a space.
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8, true, {});
}

std::string Cp932ToUtf8(std::string_view cp932) {
    // Without strict, the only failure is iconv_open's, and it yields an empty string.
    return Convert("UTF-8", "CP932", cp932, false, "\xEF\xBF\xBD").value_or(std::string());
}

} // namespace zanto::platform
