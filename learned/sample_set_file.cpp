// Byte layout (little-endian): "ZANTOLRN", version, grid columns and rows, the two gaps,
// the widest glyph, the joining of faint ties (0 or 1), the sample count, the samples (digit, zero, width, height, top,
// cells), CRC-32 of all before.
#include "learned/sample_set_file.h"

#include "platform/bounded_file.h"
#include "platform/crc32.h"
#include "platform/new_file.h"
#include "platform/utf8_path.h"

#include <array>
#include <cstring>
#include <filesystem>

namespace zanto::learned {
namespace {

// Turns a taught sample set into bytes and back, and moves those bytes to and from disk. Encoding
// appends fields through Writer and ends with a checksum over them; decoding walks the same fields
// in the same order through Reader, so the two must change together, along with the size
// constants. Reader does no bounds checks of its own: DecodeSampleSet proves the length before it
// reads that far. Loading caps the file size and then decodes, while saving encodes, writes a
// temporary file and renames it.
constexpr std::array<char, 8> magic{'Z', 'A', 'N', 'T', 'O', 'L', 'R', 'N'};
// Sums to 36. Decoding subtracts it to find the sample bytes, so it must match what is written
// before the first sample.
constexpr std::size_t headerBytes = 8 + 4 + 2 + 2 + 4 + 4 + 4 + 4 + 4;
constexpr std::size_t sampleBytes = 1 + 1 + 2 + 2 + 2 + shapeCells;
constexpr std::size_t checksumBytes = 4;
constexpr std::size_t maxSampleSetBytes = headerBytes + 10 * maxSamplesPerDigit * sampleBytes + checksumBytes;

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint8_t U8() { return in_[at_++]; }
    std::uint16_t U16() {
        // The low byte gets its own statement because the operands of | have no fixed evaluation
        // order. Bytes 34 12 (hex) give 0x1234.
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        // Widened before the shift, since a high half of 0x8000 or more would not fit a signed
        // int.
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    void Bytes(void* data, std::size_t size) {
        std::memcpy(data, in_.data() + at_, size);
        at_ += size;
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

SampleSetLoad Refused(std::string error) {
    SampleSetLoad load;
    load.error = std::move(error);
    return load;
}

} // namespace

std::vector<std::uint8_t> EncodeSampleSet(const SampleSet& set) {
    Writer w;
    w.Bytes(magic.data(), magic.size());
    w.U32(sampleSetVersion);
    w.U16(static_cast<std::uint16_t>(shapeColumns));
    w.U16(static_cast<std::uint16_t>(shapeRows));
    // A negative value survives the unsigned trip: -1 is stored as FF FF FF FF, and the cast in
    // DecodeSampleSet brings back -1.
    w.U32(static_cast<std::uint32_t>(set.innerGap));
    w.U32(static_cast<std::uint32_t>(set.outerGap));
    w.U32(static_cast<std::uint32_t>(set.widest));
    w.U32(set.joinsBridges ? 1u : 0u);
    w.U32(static_cast<std::uint32_t>(set.samples.size()));
    for (const Sample& sample : set.samples) {
        w.U8(sample.digit);
        w.U8(0);
        w.U16(sample.shape.width);
        w.U16(sample.shape.height);
        w.U16(sample.shape.top);
        w.Bytes(sample.shape.cells.data(), sample.shape.cells.size());
    }
    // The argument is evaluated before U32 appends, so the checksum covers everything but itself.
    w.U32(platform::Crc32(w.Out()));
    // Out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Out());
}

// Version and grid are compared before length and checksum, so a file of another version or grid
// is refused for that reason and not as damaged.
SampleSetLoad DecodeSampleSet(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < headerBytes + checksumBytes || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        return Refused("not a Zanto sample set");
    }
    Reader r(bytes.subspan(magic.size()));
    const std::uint32_t version = r.U32();
    if (version != sampleSetVersion) {
        return Refused("sample set version " + std::to_string(version) + " is not supported (this program reads " +
                       std::to_string(sampleSetVersion) + ")");
    }
    const std::uint16_t columns = r.U16();
    const std::uint16_t rows = r.U16();
    if (columns != shapeColumns || rows != shapeRows) {
        return Refused("the sample set was made for another glyph grid");
    }
    SampleSet set;
    set.innerGap = static_cast<std::int32_t>(r.U32());
    set.outerGap = static_cast<std::int32_t>(r.U32());
    set.widest = static_cast<std::int32_t>(r.U32());
    // Kept raw until the range check, so that a 2 is refused instead of passing as false.
    const std::uint32_t flags = r.U32();
    set.joinsBridges = flags == 1;
    const std::uint32_t count = r.U32();
    // Dividing the real length avoids a product that a huge count could overflow, and bounds the
    // later resize by the bytes present. For two samples the middle part is 2 * sampleBytes,
    // giving quotient 2 and remainder 0.
    if ((bytes.size() - headerBytes - checksumBytes) / sampleBytes != count ||
        (bytes.size() - headerBytes - checksumBytes) % sampleBytes != 0) {
        return Refused("the sample set is damaged: its length does not match its sample count");
    }
    const std::size_t body = bytes.size() - checksumBytes;
    Reader tail(bytes.subspan(body));
    if (tail.U32() != platform::Crc32(bytes.first(body))) {
        return Refused("the sample set is damaged: its checksum does not match");
    }
    const auto inRange = [](std::int32_t value) { return value >= -1 && value <= maxThousandths; };
    if (!inRange(set.innerGap) || !inRange(set.outerGap) || !inRange(set.widest) || flags > 1) {
        return Refused("the sample set is damaged: a gap or width is out of range");
    }
    set.samples.resize(count);
    for (Sample& sample : set.samples) {
        sample.digit = r.U8();
        const std::uint8_t zero = r.U8();
        // Returning here drops the partly filled local set, so the caller gets a whole set or
        // none.
        if (sample.digit > 9 || zero != 0) {
            return Refused("the sample set is damaged: a sample is not labelled with a digit");
        }
        sample.shape.width = r.U16();
        sample.shape.height = r.U16();
        sample.shape.top = r.U16();
        r.Bytes(sample.shape.cells.data(), sample.shape.cells.size());
    }
    SampleSetLoad load;
    load.set = std::move(set);
    return load;
}

SampleSetLoad LoadSampleSet(const std::string& path) {
    platform::BoundedFile file = platform::ReadBoundedFile(path, maxSampleSetBytes);
    // Absence is flagged apart from refusal, which lets LoadChosenSet treat it as no error.
    if (file.status == platform::BoundedFileStatus::Missing) {
        SampleSetLoad load;
        load.missing = true;
        load.error = "no sample set " + path;
        return load;
    }
    if (file.status != platform::BoundedFileStatus::Ok) {
        return Refused("cannot read the sample set " + path + ": " + file.reason);
    }
    return DecodeSampleSet(file.bytes);
}

std::string SaveSampleSet(const SampleSet& set, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeSampleSet(set);
    const std::string temporary = path + ".new";
    std::error_code ignored;
    // What an interrupted save left goes first; remove() takes a link itself, never what it
    // points to.
    std::filesystem::remove(platform::PathFromUtf8(temporary), ignored);
    if (const std::string why = platform::WriteNewFile(temporary, bytes); !why.empty()) {
        return "cannot write " + temporary + ": " + why;
    }
    std::error_code error;
    // The temporary sits in the target's own directory, so the rename needs no copy across file
    // systems.
    std::filesystem::rename(platform::PathFromUtf8(temporary), platform::PathFromUtf8(path), error);
    if (error) {
        // Uses the other error code, so that `error` still holds the rename's reason for the
        // message.
        std::filesystem::remove(platform::PathFromUtf8(temporary), ignored);
        return "cannot replace " + path + ": " + error.message();
    }
    return {};
}

} // namespace zanto::learned
