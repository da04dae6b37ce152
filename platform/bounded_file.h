// Reading a whole data file of bounded size without ever waiting on it: a FIFO, a device or
// a file larger than its format allows is refused before a byte is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::platform {

enum class BoundedFileStatus { Ok, Missing, NotRegular, TooLarge, CannotOpen, ReadFailed };

struct BoundedFile {
    BoundedFileStatus status = BoundedFileStatus::CannotOpen;
    std::string reason; // why nothing was read, without the path, for the caller's message
    std::vector<std::uint8_t> bytes;
};

// The bytes of the regular file at the UTF-8 `path` when it holds at most `maxBytes`.
BoundedFile ReadBoundedFile(const std::string& path, std::uintmax_t maxBytes);

} // namespace zanto::platform
