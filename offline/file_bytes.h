// Reading a whole file into memory, with a ceiling on its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zanto::offline {

// No bitmap the tools handle comes near this size; larger files are refused unread.
inline constexpr std::uintmax_t kMaxBitmapFileBytes = std::uintmax_t{256} << 20;

enum class FileReadStatus { Ok, CannotOpen, TooLarge, ReadFailed };

struct FileBytes {
    FileReadStatus status = FileReadStatus::CannotOpen;
    std::vector<std::uint8_t> bytes;
};

// Reads the regular file at the UTF-8 `path` whole; anything else (missing, a directory, a FIFO) cannot be opened.
FileBytes ReadFileBytes(const std::string& path, std::uintmax_t maxBytes = kMaxBitmapFileBytes);

// The refusal shown for a file larger than the ceiling.
const char* FileTooLargeText();

} // namespace zanto::offline
