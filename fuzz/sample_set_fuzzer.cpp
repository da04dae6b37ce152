// Feeds arbitrary bytes to the sample-set decoder, as they come and with their checksum made
// to match (the file's CRC-32 is zlib's), so that mutations reach the fields behind it. A set
// it accepts must encode back to the same bytes, keep its values in their ranges, give sane pixel sizes on any line
// height, read a picture of glyphs that touch, come in parts or stand apart with codes -1..9 inside the picture, and
// still load after a picture was taught to it.
#include "learned/learned_reader.h"
#include "learned/sample_set_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include <zlib.h>

namespace {

using namespace zanto::learned;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr int pictureWidth = 64;
constexpr int pictureHeight = 18;

// Dark strokes on white: a bar, a ring, two touching bars, a glyph in two parts, a thin hook.
std::vector<std::uint8_t> Picture() {
    struct Stroke {
        int x0, y0, x1, y1;
    };
    const Stroke strokes[] = {{2, 2, 5, 16},    {8, 2, 16, 4},   {8, 14, 16, 16}, {8, 2, 10, 16},
                              {14, 2, 16, 16},  {19, 2, 24, 16}, {24, 5, 29, 16}, {32, 2, 39, 8},
                              {32, 10, 39, 16}, {43, 2, 51, 4},  {49, 2, 51, 16}, {54, 8, 62, 9}};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pictureWidth * pictureHeight * 3), 255);
    for (const Stroke& stroke : strokes) {
        for (int y = stroke.y0; y < stroke.y1; ++y) {
            for (int x = stroke.x0; x < stroke.x1; ++x) {
                std::fill_n(&rgb[static_cast<std::size_t>((y * pictureWidth + x) * 3)], 3, std::uint8_t{20});
            }
        }
    }
    return rgb;
}

void CheckReading(const SampleSet& set, const std::vector<std::uint8_t>& picture) {
    const LearnedReading reading = ReadLearned(set, picture, pictureWidth, pictureHeight);
    Require(reading.rc == 0 || reading.rc == -1);
    for (const GlyphReading& glyph : reading.glyphs) {
        Require(glyph.digit >= -1 && glyph.digit <= 9);
        Require(glyph.box.x0 >= 0 && glyph.box.x0 < glyph.box.x1 && glyph.box.x1 <= pictureWidth);
        Require(glyph.box.top >= 0 && glyph.box.top < glyph.box.bottom && glyph.box.bottom <= pictureHeight);
    }
}

void CheckSet(std::span<const std::uint8_t> bytes) {
    const SampleSetLoad load = DecodeSampleSet(bytes);
    Require(!load.missing);
    if (!load.set) {
        Require(!load.error.empty());
        return;
    }
    SampleSet set = *load.set;
    const std::vector<std::uint8_t> again = EncodeSampleSet(set);
    Require(again.size() == bytes.size() && std::equal(again.begin(), again.end(), bytes.begin()));
    for (const std::int32_t value : {set.innerGap, set.outerGap, set.widest}) {
        Require(value >= -1 && value <= maxThousandths);
    }
    for (const int lineHeight : {1, 7, 16, 4096, 1 << 24}) {
        Require(JoinGap(set, lineHeight) >= -1);
        Require(SplitWidth(set, lineHeight) >= 0);
        Require(GlyphWidth(set, lineHeight) >= 0);
        Require(NarrowestWidth(set, lineHeight) >= 0);
    }
    static const std::vector<std::uint8_t> picture = Picture();
    CheckReading(set, picture);
    const TeachResult taught = TeachLearned(set, picture, pictureWidth, pictureHeight, "10456");
    Require(taught.stored || !taught.message.empty());
    Require(DecodeSampleSet(EncodeSampleSet(set)).set.has_value());
    CheckReading(set, picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckSet({data, size});
    if (size >= 4) {
        std::vector<std::uint8_t> sealed(data, data + size);
        const auto crc = static_cast<std::uint32_t>(crc32(0, sealed.data(), static_cast<uInt>(size - 4)));
        for (int i = 0; i < 4; ++i) {
            sealed[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        CheckSet(sealed);
    }
    return 0;
}
