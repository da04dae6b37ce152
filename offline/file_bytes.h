// Reading a whole file into memory, with a ceiling on its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::offline {

// No bitmap the tools handle comes near this size; larger files are refused unread.
inline constexpr std::uintmax_t kMaxBitmapFileBytes = std::uintmax_t{256} << 20;

enum class FileReadStatus { Ok, CannotOpen, TooLarge, ReadFailed };

struct FileBytes {
    FileReadStatus status = FileReadStatus::CannotOpen;
    std::vector<std::uint8_t> bytes;
};

// The file-system path named by UTF-8 text. Windows would take a plain string in its ANSI
// code page and lose every character outside it. Text that is not UTF-8 names no file there
// (an empty path); elsewhere the bytes are the path.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// Reads the regular file at the UTF-8 `path` whole; anything else (missing, a directory) cannot be opened.
FileBytes ReadFileBytes(const std::string& path, std::uintmax_t maxBytes = kMaxBitmapFileBytes);

// The refusal shown for a file larger than the ceiling.
const char* FileTooLargeText();

} // namespace zanto::offline
