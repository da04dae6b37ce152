// The display reader: signature, depth and palette checks, then DecodeBitmapRows.
#include "offline/bitmap_image_reader.h"

#include "offline/bitmap_checks.h"
#include "offline/bitmap_decode.h"
#include "offline/file_bytes.h"

#include <vector>

namespace zanto::offline {

// Loads a file whole, then decodes it from memory; LoadBitmapImage turns read failures into
// messages and hands good bytes to DecodeBitmapFile. There each step relies on the one before:
// signature, header length, header fields, depth, palette, start of the rows, and finally the
// pixels. The first step that fails ends the run with its own error, so a caller gets either a
// complete picture or one message.
BitmapResult<BgrImage> LoadBitmapImage(const std::string& path) {
    FileBytes file = ReadFileBytes(path);
    switch (file.status) {
    case FileReadStatus::Ok:
        return DecodeBitmapFile(file.bytes);
    case FileReadStatus::TooLarge:
        return BitmapError{FileTooLargeText(), DisplayReaderWords().caption};
    case FileReadStatus::CannotOpen:
    case FileReadStatus::ReadFailed:
        break;
    }
    return BitmapError{"ファイルオープンに失敗しました", "確認"};
}

BitmapResult<BgrImage> DecodeBitmapFile(std::span<const std::uint8_t> file) {
    const ReaderWords words = DisplayReaderWords();
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
        return BitmapError{"BMPファイルではありません", words.caption};
    }
    // ReadBmpInfo reads at fixed offsets without a length test, so a shorter file has to stop
    // here.
    if (file.size() < kBmpHeaderBytes) {
        return BitmapError{words.tooShort, words.caption};
    }
    const BmpInfo info = ReadBmpInfo(file);
    const int bits = info.bitCount;
    if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return BitmapError{BitCountText(bits), "本ファイルは32,24,16,8,4ビットタイプではないため処理できません"};
    }
    std::vector<PaletteEntry> palette;
    // Deeper files keep an empty palette, which then adds nothing to the row offset below.
    if (bits <= 8) {
        auto read = ReadPalette(file, info, words);
        if (!read) {
            return read.error();
        }
        palette = std::move(read.value());
    }
    // Uses the number of entries really read: 256 colours behind a 124-byte information header end
    // at 14 + 124 + 1024 = 1162.
    auto firstRow = FirstRowOffset(file.size(), info, PaletteOffset(info) + palette.size() * kPaletteEntryBytes, words);
    if (!firstRow) {
        return firstRow.error();
    }
    return DecodeBitmapRowsAt(file, firstRow.value(), info.width, info.height, bits, palette);
}

} // namespace zanto::offline
