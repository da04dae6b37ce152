// CP932 through the system's code page 932.
#include "platform/text_codec.h"
#include "platform/wide_text.h"

#include <windows.h>

namespace zanto::platform {

namespace {

constexpr UINT kCp932 = 932;
const std::string_view kReplacement = "\xEF\xBF\xBD";

std::wstring Widen(UINT codePage, std::string_view text, DWORD flags, bool* ok) {
    *ok = true;
    // MultiByteToWideChar reports a zero length as an error, so empty text is answered here as a
    // success.
    if (text.empty()) {
        return {};
    }
    // The first call only measures; the second fills a string of exactly that length.
    const int length = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        *ok = false;
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

bool IsTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xfc && byte != 0x7f;
}

// The system's table gives some bytes outside CP932 proper (0x80, 0xA0, 0xFD..0xFF) a
// character of their own: only ASCII, half-width katakana and well-formed pairs are text.
std::size_t CharacterWidth(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80 || (byte >= 0xa1 && byte <= 0xdf)) {
        return 1;
    }
    // A lead byte that ends the text, or has no trail byte after it, falls through to 0, which
    // marks a bad byte.
    if (IsCp932LeadByte(byte) && at + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 0;
}

} // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    bool ok = false;
    const std::wstring wide = Widen(CP_UTF8, utf8, MB_ERR_INVALID_CHARS, &ok);
    if (!ok) {
        return std::nullopt;
    }
    // An empty result would give length 0 below and be taken for a failure.
    if (wide.empty()) {
        return std::string();
    }
    BOOL usedDefault = FALSE;
    const int size = static_cast<int>(wide.size());
    // Without best-fit mapping, a character CP932 lacks sets usedDefault instead of turning into a
    // lookalike, so the text is refused rather than altered.
    const int length =
        WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string cp932(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size, cp932.data(), length, nullptr, &usedDefault);
    return cp932;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string utf8;
    std::size_t at = 0;
    while (at < cp932.size()) {
        // Converting one character at a time confines an error to its own byte. For 0x81 0x20 the
        // width is 0 and ok stays false, so 0x81 becomes U+FFFD and 0x20 is then read as a space.
        // A well-formed pair the code page does not assign fails in Widen and also loses just its
        // first byte.
        const std::size_t width = CharacterWidth(cp932, at);
        bool ok = false;
        const std::wstring wide = width > 0 ? Widen(kCp932, cp932.substr(at, width), MB_ERR_INVALID_CHARS, &ok) : L"";
        if (ok) {
            utf8 += Utf8FromWide(wide);
            at += width;
        } else {
            // A bad byte is replaced alone; what follows it is read again as text.
            utf8 += kReplacement;
            ++at;
        }
    }
    return utf8;
}

} // namespace zanto::platform
