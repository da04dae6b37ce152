// The file-save proposal and the depth rule of the sample bitmap.
#include "offline/sample_bitmap_save.h"

#include "offline/text_columns.h"

#include <filesystem>
#include <system_error>

namespace zanto::offline {

SaveDialogStart SampleSaveStart(const std::string& rememberedPath, const std::string& programDir) {
    const std::size_t length = CharacterCount(rememberedPath);
    std::error_code error;
    // The length is counted in characters, not bytes. With the error_code overload, a path that
    // cannot be examined counts as no file instead of throwing, and the program's directory is
    // proposed.
    if (length >= 1 && length <= 256 && std::filesystem::is_regular_file(rememberedPath, error)) {
        const std::filesystem::path remembered(rememberedPath);
        return {remembered.parent_path().string(), remembered.filename().string()};
    }
    return {programDir, {}};
}

// Palette depths such as 8 bits give false.
bool DisplayDepthWritable(int bitsPerPixel) {
    return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

} // namespace zanto::offline
