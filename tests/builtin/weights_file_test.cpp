// Reader weights files: the shipped file loads; a file that is cut, damaged, foreign, of
// another version or another network shape is refused with its reason.
#include "builtin/builtin_reader.h"
#include "builtin/weights_file.h"
#include "platform/crc32.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace zanto::builtin;

// The path starts at the source directory given by the build, so the test finds the shipped file
// whatever the working directory is.
const std::string shippedWeights = std::string(ZANTO_SOURCE_DIR) + "/builtin/zanto-reader.weights";

// Binary mode keeps the bytes as they are on disk, without newline translation. A missing file
// gives an empty vector, not an error, so callers that index into the result must check for that
// first.
std::vector<std::uint8_t> ShippedBytes() {
    std::ifstream in(shippedWeights, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WeightsFile, TheShippedWeightsLoadAndEncodeBackToTheSameBytes) {
    std::string error;
    const auto model = LoadBuiltinModel(shippedWeights, error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(EncodeWeights(*model), ShippedBytes());
}

TEST(WeightsFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = ShippedBytes();
    // The offsets below, such as size() - 5 and end() - 100, would fall outside an empty vector.
    ASSERT_FALSE(good.empty());
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Takes its own copy, drops the last four bytes, and appends the CRC of what remains, low byte
    // first: 0x11223344 is stored as 44 33 22 11. Without this a changed byte would be refused for
    // its checksum and the later content checks would not be reached.
    const auto resealed = [](std::vector<std::uint8_t> bytes) {
        // A file whose checksum fits its (wrong) content, as another program would write it.
        bytes.resize(bytes.size() - 4);
        const std::uint32_t crc = zanto::platform::Crc32(bytes);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 100);
    // The expected reasons also fix the order of the checks: magic, version and length are
    // reported although the old checksum no longer fits. The shape and scale cases are resealed to
    // get past the checksum. XOR with 0x10 is certain to change the byte, whatever its value, and
    // size() - 5 is the last byte before the checksum.
    const Case cases[] = {
        {"empty", {}, "not a Zanto reader weights file"},
        {"another magic", changed(0, 'X'), "not a Zanto reader weights file"},
        {"a newer version", changed(8, 2), "version 2 is not supported"},
        {"cut short", cut, "its length is wrong"},
        {"a flipped weight", changed(good.size() / 2, static_cast<std::uint8_t>(good[good.size() / 2] ^ 0x10)),
         "its checksum does not match"},
        {"another shape", resealed(changed(16, 32)), "another network shape"},
        {"an impossible scale", resealed(changed(good.size() - 5, 0)), "scale is out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWeights(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WeightsFile, LoadingNamesTheFileAndWhyItWasRefused) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "weights_file_test";
    std::filesystem::create_directories(dir);
    const std::string damaged = (dir / "zanto-reader.weights").string();
    std::vector<std::uint8_t> bytes = ShippedBytes();
    // One flipped bit with the checksum left as it was, so the checksum is the reason expected
    // below.
    bytes[40] ^= 1;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    EXPECT_FALSE(LoadBuiltinModel(damaged, error));
    EXPECT_EQ(error, damaged + ": the reader weights file is damaged: its checksum does not match");
    // The same error string is passed again, so the new reason must replace the old one, not be
    // added to it.
    EXPECT_FALSE(LoadBuiltinModel((dir / "absent.weights").string(), error));
    EXPECT_EQ(error, "no reader weights file " + (dir / "absent.weights").string());
    std::filesystem::remove_all(dir);
}

} // namespace
