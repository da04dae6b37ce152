// The 200-byte shared text block "Zanto_shared_memory" through which other programs
// take the newest result lines: the writer's side, and a bounded reader for anyone.
#pragma once

#include "platform/shared_memory.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zanto::monitor {

inline constexpr const char* kOutputAreaName = "Zanto_shared_memory";
inline constexpr std::size_t kOutputAreaSize = 200;

class OutputArea {
public:
    // Creates (or takes over and zero-fills) the block. False, with `error`, when it
    // cannot be created or mapped; the area then stays unavailable.
    bool Create(const std::string& name = kOutputAreaName, std::string* error = nullptr);
    // Unmaps the block and removes its name.
    void Release();
    bool Available() const { return block_ != nullptr; }

    // Copies `text` and a zero byte to offset 0; the bytes after the zero keep what
    // earlier writes left. A text longer than 199 bytes is cut there (result lines
    // never come near it). False when the block is not available.
    bool Write(std::string_view text);

private:
    std::unique_ptr<platform::SharedMemory> block_;
};

// The text of a block's bytes: up to the first zero byte, or all of them when a
// damaged block has none.
std::string OutputAreaText(const void* block, std::size_t size);

} // namespace zanto::monitor
