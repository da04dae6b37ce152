// The decisions of writing the monitor test's enlarged picture to a bitmap file: where the
// file-save dialog starts and which display depths can be written.
#pragma once

#include <string>

namespace zanto::offline {

struct SaveDialogStart {
    std::string directory;
    std::string fileName; // empty: no name proposed
};

// The remembered path when it is 1 to 256 characters long and names an existing file:
// its directory and name; else the program's directory and no name.
SaveDialogStart SampleSaveStart(const std::string& rememberedPath, const std::string& programDir);

// Display depths whose pictures are fine enough to write: 16, 24 and 32 bits per pixel.
bool DisplayDepthWritable(int bitsPerPixel);

} // namespace zanto::offline
