// The engine reader: length and depth checks, then every accepted depth is brought into
// the 24-bit layout of the same size, so the engine never reads past the file's rows.
#include "offline/engine_bitmap_reader.h"

#include "offline/bitmap_checks.h"
#include "offline/bitmap_decode.h"
#include "offline/bitmap_writer.h"
#include "offline/bmp_format.h"
#include "offline/file_bytes.h"

namespace zanto::offline {

// Each failure status becomes a message with a caption. ReadFailed leaves the switch, so its
// message at the end also serves a status the switch does not name.
BitmapResult<EngineBitmap> ReadBitmapFile(const std::string& path) {
    FileBytes file = ReadFileBytes(path);
    switch (file.status) {
    case FileReadStatus::Ok:
        return ReadBitmapBytes(file.bytes);
    case FileReadStatus::CannotOpen:
        return BitmapError{"入力 BMP DF のオープンに失敗しました。", "中断します"};
    case FileReadStatus::TooLarge:
        return BitmapError{FileTooLargeText(), EngineReaderWords().caption};
    case FileReadStatus::ReadFailed:
        break;
    }
    return BitmapError{"入力 BMP DF の読込みに失敗しました", "確認のこと"};
}

BitmapResult<EngineBitmap> ReadBitmapBytes(std::span<const std::uint8_t> file) {
    const ReaderWords words = EngineReaderWords();
    // This must come before ReadBmpInfo, which reads the header fields. A file of exactly
    // kBmpHeaderBytes is refused too, since it holds no rows.
    if (file.size() <= kBmpHeaderBytes) {
        return BitmapError{words.tooShort, words.caption};
    }
    const BmpInfo info = ReadBmpInfo(file);
    const int bits = info.bitCount;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return BitmapError{BitCountText(bits), "本ファイルは32,24,16,8ビットタイプではないため処理できません"};
    }
    // Stays empty for 16, 24 and 32 bits, so the palette adds nothing to the lowest row offset
    // worked out below.
    std::vector<PaletteEntry> palette;
    if (bits == 8) {
        auto read = ReadPalette(file, info, words);
        if (!read) {
            return read.error();
        }
        palette = std::move(read.value());
    }
    // The third argument is where the header and any palette end. With 256 entries read it lies
    // 256 * kPaletteEntryBytes past PaletteOffset(info), with none exactly on it.
    auto firstRow = FirstRowOffset(file.size(), info, PaletteOffset(info) + palette.size() * kPaletteEntryBytes, words);
    if (!firstRow) {
        return firstRow.error();
    }
    // The width and height come unchecked from the header, so the geometry has to pass before the
    // rows are decoded.
    if (auto refused =
            CheckGeometry(file.size(), info.width, info.height, bits, firstRow.value(), kEngineLimits, words)) {
        return *refused;
    }
    auto picture = DecodeBitmapRowsAt(file, firstRow.value(), info.width, info.height, bits, palette);
    if (!picture) {
        return BitmapError{picture.error().text, words.caption};
    }
    EngineBitmap result;
    result.width = picture.value().width;
    result.height = picture.value().height;
    // Keeps the depth of the source file, although `image` holds 24-bit rows from here on.
    result.bitsPerPixel = bits;
    result.image = BgrImageToBitmap24(picture.value(), ReadLe32(file.data() + kXPelsPerMeterOffset),
                                      ReadLe32(file.data() + kYPelsPerMeterOffset));
    return result;
}

} // namespace zanto::offline
