// Whole-file reads for the bitmap readers.
#include "offline/file_bytes.h"

#include "platform/bounded_file.h"

namespace zanto::offline {

// Only Ok moves bytes into the result. In the other cases `bytes` stays empty, so callers have to
// look at `status` first.
FileBytes ReadFileBytes(const std::string& path, std::uintmax_t maxBytes) {
    platform::BoundedFile file = platform::ReadBoundedFile(path, maxBytes);
    FileBytes result;
    switch (file.status) {
    case platform::BoundedFileStatus::Ok:
        result.status = FileReadStatus::Ok;
        result.bytes = std::move(file.bytes);
        break;
    case platform::BoundedFileStatus::TooLarge:
        result.status = FileReadStatus::TooLarge;
        break;
    case platform::BoundedFileStatus::ReadFailed:
        result.status = FileReadStatus::ReadFailed;
        break;
    // These three share one status, so a caller cannot tell a missing file from a directory or one
    // it may not open.
    case platform::BoundedFileStatus::Missing:
    case platform::BoundedFileStatus::NotRegular:
    case platform::BoundedFileStatus::CannotOpen:
        result.status = FileReadStatus::CannotOpen;
        break;
    }
    return result;
}

const char* FileTooLargeText() {
    return "ファイルが大きすぎて処理できません";
}

} // namespace zanto::offline
