/*
 * Writes text into a fixed-size shared block and takes bounded copies out of one; Write works only
 * between a successful Create and Release.
 */
#include "monitor/output_area.h"

#include "platform/text_codec.h"

#include <algorithm>
#include <cstring>

namespace zanto::monitor {

bool OutputArea::Create(const std::string& name, std::string* error) {
    block_ = platform::SharedMemory::Create(name, kOutputAreaSize, error);
    return block_ != nullptr;
}

void OutputArea::Release() {
    block_.reset();
}

bool OutputArea::Write(std::string_view text) {
    if (!block_) {
        return false;
    }
    // One byte is held back for the zero: 250 bytes of text are copied as 199 and the zero lands
    // at offset 199, the block's last.
    const std::size_t length = std::min(text.size(), kOutputAreaSize - 1);
    char* bytes = static_cast<char*>(block_->data());
    std::memcpy(bytes, text.data(), length);
    bytes[length] = '\0';
    return true;
}

std::string OutputAreaText(const void* block, std::size_t size) {
    // Take a copy first: another process may be writing while we look.
    std::string snapshot(static_cast<const char*>(block), size);
    return std::string(platform::BoundedField(snapshot.data(), snapshot.size()));
}

} // namespace zanto::monitor
