// Feeds arbitrary bytes to the built-in reader: as a weights file (refused, or accepted only when
// it encodes back to the same bytes), and as a zone picture of a size the first two bytes choose,
// read with the shipped weights: every glyph lies inside the picture, left to right, with a code
// -1..9 and a confidence 0..1000.
#include "builtin/builtin_reader.h"
#include "builtin/weights_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace zanto::builtin;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

const BuiltinModel& Shipped() {
    static const BuiltinModel model = [] {
        std::string error;
        auto loaded = LoadBuiltinModel(ZANTO_BUILTIN_WEIGHTS, error);
        Require(loaded.has_value());
        return std::move(*loaded);
    }();
    return model;
}

void ReadPicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3) {
        return;
    }
    const int width = 1 + bytes[0] % 160;
    const int height = 1 + bytes[1] % 80;
    const std::span<const std::uint8_t> body = bytes.subspan(2);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = body[i % body.size()];
    }
    const BuiltinReading reading = ReadBuiltin(Shipped(), rgb, width, height);
    Require(reading.rc == 0 || (reading.rc == -1 && reading.glyphs.empty()));
    int left = 0;
    for (const BuiltinGlyph& glyph : reading.glyphs) {
        Require(glyph.left >= left && glyph.left < glyph.right && glyph.right <= width);
        Require(glyph.top >= 0 && glyph.top < glyph.bottom && glyph.bottom <= height);
        Require(glyph.digit >= -1 && glyph.digit <= 9);
        Require(glyph.confidence >= 0 && glyph.confidence <= 1000);
        left = glyph.left;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    if (const auto model = DecodeWeights(bytes, error)) {
        const std::vector<std::uint8_t> again = EncodeWeights(*model);
        Require(again.size() == size && std::equal(again.begin(), again.end(), data));
    } else {
        Require(!error.empty());
    }
    ReadPicture(bytes);
    return 0;
}
