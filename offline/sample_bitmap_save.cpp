// The file-save proposal and the depth rule of the sample bitmap.
#include "offline/sample_bitmap_save.h"

#include "offline/text_columns.h"
#include "offline/viewer_slots.h"

#include <filesystem>
#include <system_error>

namespace zanto::offline {

SaveDialogStart SampleSaveStart(const std::string& rememberedPath, const std::string& programDir) {
    const std::size_t length = CharacterCount(rememberedPath);
    std::error_code error;
    if (length >= 1 && length <= 256 && std::filesystem::is_regular_file(rememberedPath, error)) {
        return {std::filesystem::path(rememberedPath).parent_path().string(), FileNameOf(rememberedPath)};
    }
    return {programDir, {}};
}

bool DisplayDepthWritable(int bitsPerPixel) {
    return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

} // namespace zanto::offline
