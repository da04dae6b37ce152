#include "platform/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    std::vector<char> buffer(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        if (strict) {
            ok = false;
            break;
        }
        out.append(replacement);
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
    return Convert("UTF-8", "CP932", cp932, false, "\xEF\xBF\xBD").value_or(std::string());
}

std::string_view BoundedField(const char* field, std::size_t size) {
    const void* zero = std::memchr(field, 0, size);
    std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : size;
    return {field, length};
}

std::string_view CutCp932(std::string_view text, std::size_t limit) {
    const auto isLeadByte = [](unsigned char byte) {
        return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
    };
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = isLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > limit) {
            break;
        }
        end += width;
    }
    return text.substr(0, std::min(end, text.size()));
}

bool StoreField(char* field, std::size_t size, std::string_view cp932) {
    if (cp932.size() + 1 > size || cp932.find('\0') != std::string_view::npos) {
        return false;
    }
    if (!cp932.empty()) {
        std::memcpy(field, cp932.data(), cp932.size());
    }
    std::memset(field + cp932.size(), 0, size - cp932.size());
    return true;
}

} // namespace zanto::platform
