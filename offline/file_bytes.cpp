// Whole-file reads for the bitmap readers.
#include "offline/file_bytes.h"

#include "platform/utf8_path.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zanto::offline {

FileBytes ReadFileBytes(const std::string& utf8Path, std::uintmax_t maxBytes) {
    FileBytes result;
    const std::filesystem::path path = platform::PathFromUtf8(utf8Path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        result.status = FileReadStatus::ReadFailed;
        return result;
    }
    if (size > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(result.bytes.data()), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        result.bytes.clear();
        result.status = FileReadStatus::ReadFailed;
        return result;
    }
    result.status = FileReadStatus::Ok;
    return result;
}

const char* FileTooLargeText() {
    return "ファイルが大きすぎて処理できません";
}

} // namespace zanto::offline
