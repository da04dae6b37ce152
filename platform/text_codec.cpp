/*
 * Reads, cuts and fills fixed-size CP932 fields by byte count, with no conversion.
 */
#include "platform/text_codec.h"

#include <algorithm>
#include <cstring>

namespace zanto::platform {

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

std::string_view BoundedField(const char* field, std::size_t size) {
    const void* zero = std::memchr(field, 0, size);
    std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : size;
    return {field, length};
}

std::string_view CutCp932(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // With limit 3 and two double-byte characters, end stops at 2, since 2 + 2 exceeds 3.
        if (end + width > limit) {
            break;
        }
        end += width;
    }
    // A lone lead byte at the end counts as two, which can put end one past the text.
    return text.substr(0, std::min(end, text.size()));
}

bool StoreField(char* field, std::size_t size, std::string_view cp932) {
    // A zero inside the text is refused as well: BoundedField would end the text there.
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
