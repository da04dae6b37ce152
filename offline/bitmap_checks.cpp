// Bounds and palette checks shared by the display reader and the engine reader.
#include "offline/bitmap_checks.h"

#include <algorithm>

namespace zanto::offline {

// Each reader brings its own text for a file that is too short and its own caption; the checks
// below share the rest of their messages.
ReaderWords DisplayReaderWords() {
    return {"BMPファイルの長さが十分ありません", "中断します"};
}

ReaderWords EngineReaderWords() {
    return {"入力 BMP DFは長さが十分ありません", "確認のこと"};
}

// Checks the size first, then the bit depth, then the file length, and returns the first error
// found; nullopt means all three passed.
std::optional<BitmapError> CheckGeometry(std::size_t fileBytes, std::int64_t width, std::int64_t height,
                                         int bitsPerPixel, std::size_t firstRowOffset, const BitmapLimits& limits,
                                         const ReaderWords& words) {
    // A negative height marks a top-down BMP, so its magnitude counts as the rows, while the
    // message shows the signed value.
    const std::int64_t rows = height < 0 ? -height : height;
    // The order matters: width and rows are multiplied only once each is within its own limit.
    if (width < 1 || rows < 1 || width > limits.maxWidth || rows > limits.maxHeight ||
        width * rows > limits.maxPixels) {
        return BitmapError{"画像の大きさが処理できる範囲にありません\n幅= " + std::to_string(width) +
                               "  高さ= " + std::to_string(height),
                           words.caption};
    }
    const std::int64_t rowBytes = BmpRowBytes(bitsPerPixel, width);
    // Zero row bytes stands for a bit depth that cannot be read.
    if (rowBytes == 0) {
        return BitmapError{BitCountText(bitsPerPixel), words.caption};
    }
    // Rows of 32 bytes, 10 of them, starting at offset 54 need a file of at least 374 bytes.
    const std::int64_t needed = static_cast<std::int64_t>(firstRowOffset) + rowBytes * rows;
    if (static_cast<std::int64_t>(fileBytes) < needed) {
        return BitmapError{words.tooShort, words.caption};
    }
    return std::nullopt;
}

// With an info header of 108 or 124 bytes the palette follows that whole header; any other size
// uses the fixed header length.
std::size_t PaletteOffset(const BmpInfo& info) {
    if (info.infoSize == 108 || info.infoSize == 124) {
        return kFileHeaderBytes + info.infoSize;
    }
    return kBmpHeaderBytes;
}

BitmapResult<std::vector<PaletteEntry>> ReadPalette(std::span<const std::uint8_t> file, const BmpInfo& info,
                                                    const ReaderWords& words) {
    const std::uint32_t fullCount = info.bitCount == 4 ? 16 : 256;
    // A stored count of 0 means the full table. Otherwise the palette is only as long as stated:
    // with 10 colours just the indexes 0 to 9 exist, which matters to code looking up pixels.
    const std::uint32_t count = info.clrUsed == 0 ? fullCount : info.clrUsed;
    // This bound comes before the size sum and the allocation, so neither depends on an unchecked
    // number from the file.
    if (count > fullCount) {
        return BitmapError{"パレットの色数が不正です\n色数= " + std::to_string(info.clrUsed), words.caption};
    }
    const std::size_t start = PaletteOffset(info);
    if (file.size() < start + std::size_t{count} * kPaletteEntryBytes) {
        return BitmapError{words.tooShort, words.caption};
    }
    std::vector<PaletteEntry> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = file.data() + start + std::size_t{i} * kPaletteEntryBytes;
        palette[i] = {entry[0], entry[1], entry[2], entry[3]};
    }
    return palette;
}

BitmapResult<std::size_t> FirstRowOffset(std::size_t fileBytes, const BmpInfo& info, std::size_t paletteEnd,
                                         const ReaderWords& words) {
    if (info.pixelOffset >= fileBytes) {
        return BitmapError{words.tooShort, words.caption};
    }
    // Rows cannot begin inside the palette: a stored offset of 54 with a palette ending at 1078
    // gives 1078. Only the stored offset is compared with the file length here; the room for the
    // rows is CheckGeometry's part.
    return std::max<std::size_t>(info.pixelOffset, paletteEnd);
}

std::string BitCountText(int bitsPerPixel) {
    return "ピクセルあたりのビット数= " + std::to_string(bitsPerPixel);
}

} // namespace zanto::offline
