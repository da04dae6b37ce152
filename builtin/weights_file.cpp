// Byte layout (little-endian): "ZANTOBIR", version, the file's size, the shape (cell rows and
// columns, the two filter counts, hidden units, classes), the accepting probability per mille,
// then per layer its int8 weights, int32 biases and uint8 shifts, and CRC-32 of all before.
#include "builtin/weights_file.h"

#include "builtin/digit_net.h"
#include "platform/crc32.h"

#include <array>
#include <cstring>

namespace zanto::builtin {
namespace {

constexpr std::array<char, 8> magic{'Z', 'A', 'N', 'T', 'O', 'B', 'I', 'R'};
// Magic, version and file size, then seven 16-bit fields (six shape numbers and the accepting
// probability): 30 bytes, so the first layer starts at offset 30.
constexpr std::size_t headerBytes = 8 + 4 + 4 + 7 * 2;
constexpr std::size_t checksumBytes = 4;

// The member pointer lets one table serve both directions: encoding reads a layer of a const model
// through it, decoding fills one.
struct LayerShape {
    IntegerLayer BuiltinModel::*layer;
    int outputs;
    int inputsPerOutput;
};

// The order here is the order of the layers in the file, so moving or resizing an entry changes
// the format.
constexpr std::array<LayerShape, 4> layerShapes{{
    {&BuiltinModel::firstConv, firstFilters, 9},
    {&BuiltinModel::secondConv, secondFilters, firstFilters * 9},
    {&BuiltinModel::hidden, hiddenUnits, denseInputs},
    {&BuiltinModel::output, classCount, hiddenUnits},
}};

// One byte per weight, four per bias, one per shift: 10 outputs of 32 inputs would take 320 + 40 +
// 10 = 370 bytes.
constexpr std::size_t LayerBytes(const LayerShape& shape) {
    const auto outputs = static_cast<std::size_t>(shape.outputs);
    return outputs * static_cast<std::size_t>(shape.inputsPerOutput) + outputs * 4 + outputs;
}

constexpr std::size_t FileBytes() {
    std::size_t total = headerBytes + checksumBytes;
    for (const LayerShape& shape : layerShapes) {
        total += LayerBytes(shape);
    }
    return total;
}

// Bits above the low 16 are dropped, so a value must be below 65536 to survive.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffffu);
    PutU16(out, v >> 16);
}

// Does not check bounds: at + 1 must lie inside the span, which DecodeWeights ensures by testing
// lengths first.
std::uint32_t GetU16(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at] | in[at + 1] << 8);
}

std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t at) {
    return GetU16(in, at) | GetU16(in, at + 2) << 16;
}

std::array<std::uint32_t, 6> Shape() {
    return {cellRows, cellColumns, firstFilters, secondFilters, hiddenUnits, classCount};
}

} // namespace

// The stated size comes from the layer table, not from the model, so the model's vectors must
// already have the table's sizes or DecodeWeights refuses the result.
std::vector<std::uint8_t> EncodeWeights(const BuiltinModel& model) {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    PutU32(out, weightsVersion);
    PutU32(out, static_cast<std::uint32_t>(FileBytes()));
    for (std::uint32_t side : Shape()) {
        PutU16(out, side);
    }
    PutU16(out, static_cast<std::uint32_t>(model.acceptPerMille));
    for (const LayerShape& shape : layerShapes) {
        const IntegerLayer& layer = model.*shape.layer;
        for (std::int8_t w : layer.weights) {
            // The cast keeps the bit pattern: -1 is stored as 255 and reads back as -1.
            out.push_back(static_cast<std::uint8_t>(w));
        }
        for (std::int32_t b : layer.bias) {
            PutU32(out, static_cast<std::uint32_t>(b));
        }
        out.insert(out.end(), layer.shift.begin(), layer.shift.end());
    }
    // The checksum is computed before PutU32 appends its first byte, so it covers exactly what
    // precedes it.
    PutU32(out, platform::Crc32(out));
    return out;
}

std::optional<BuiltinModel> DecodeWeights(std::span<const std::uint8_t> bytes, std::string& error) {
    // The length goes first: it keeps memcmp and the fixed-offset reads below inside the span.
    if (bytes.size() < headerBytes + checksumBytes || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        error = "not a Zanto reader weights file";
        return std::nullopt;
    }
    const std::uint32_t version = GetU32(bytes, 8);
    // Tested ahead of the length, since another version may have another size and should be
    // reported as a version.
    if (version != weightsVersion) {
        error = "reader weights version " + std::to_string(version) + " is not supported (this program reads " +
                std::to_string(weightsVersion) + ")";
        return std::nullopt;
    }
    // Both the stated and the real size must equal FileBytes(), which sums the same table the
    // layer loop walks, so the unchecked reads there end exactly at the checksum.
    if (GetU32(bytes, 12) != bytes.size() || bytes.size() != FileBytes()) {
        error = "the reader weights file is damaged: its length is wrong";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - checksumBytes;
    if (GetU32(bytes, body) != platform::Crc32(bytes.first(body))) {
        error = "the reader weights file is damaged: its checksum does not match";
        return std::nullopt;
    }
    std::size_t at = 16;
    for (std::uint32_t side : Shape()) {
        if (GetU16(bytes, at) != side) {
            error = "the reader weights were made for another network shape";
            return std::nullopt;
        }
        at += 2;
    }
    BuiltinModel model;
    model.acceptPerMille = static_cast<int>(GetU16(bytes, at));
    at += 2;
    // A matching checksum only shows that the bytes are as written; EncodeWeights stores this
    // value and the shifts unchecked, so their ranges are tested on reading.
    if (model.acceptPerMille < 1 || model.acceptPerMille > 1000) {
        error = "the reader weights file is damaged: its accepting probability is out of range";
        return std::nullopt;
    }
    for (const LayerShape& shape : layerShapes) {
        IntegerLayer& layer = model.*shape.layer;
        layer.outputs = shape.outputs;
        layer.inputsPerOutput = shape.inputsPerOutput;
        const auto outputs = static_cast<std::size_t>(shape.outputs);
        layer.weights.resize(outputs * static_cast<std::size_t>(shape.inputsPerOutput));
        for (std::int8_t& w : layer.weights) {
            w = static_cast<std::int8_t>(bytes[at++]);
        }
        layer.bias.resize(outputs);
        for (std::int32_t& b : layer.bias) {
            b = static_cast<std::int32_t>(GetU32(bytes, at));
            at += 4;
        }
        layer.shift.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + outputs));
        at += outputs;
        for (std::uint8_t s : layer.shift) {
            if (s < 1 || s > 24) {
                error = "the reader weights file is damaged: a layer's scale is out of range";
                return std::nullopt;
            }
        }
    }
    // The file does not hold net: it is derived from the model, so this must follow the filling of
    // the layers.
    model.net = PrepareNet(model);
    return model;
}

} // namespace zanto::builtin
