// The UTF-8 rule every system's console shares: where a cut-off character starts.
#include "platform/utf8_console.h"

namespace zanto::platform {

std::size_t CompleteUtf8Length(std::string_view text) {
    // A sequence is at most four bytes long, so only the last three can start a cut-off one.
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: its lead byte lies further back
        }
        std::size_t length = 1;
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
        }
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace zanto::platform
