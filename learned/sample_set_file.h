// The sample-set file of one zone: versioned, with a checksum, checked whole on load so a
// damaged or foreign file is refused with its reason and never used.
#pragma once

#include "learned/sample_set.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zanto::learned {

inline constexpr std::uint32_t sampleSetVersion = 1;

std::vector<std::uint8_t> EncodeSampleSet(const SampleSet& set);

struct SampleSetLoad {
    std::optional<SampleSet> set;
    bool missing = false; // the file does not exist (not an error when teaching a new set)
    std::string error;    // why the file was refused
};

SampleSetLoad DecodeSampleSet(std::span<const std::uint8_t> bytes);
SampleSetLoad LoadSampleSet(const std::string& path);

// Writes through a temporary file beside `path` and a rename, so a failed write never leaves
// a half file behind. Returns the error, empty on success.
std::string SaveSampleSet(const SampleSet& set, const std::string& path);

} // namespace zanto::learned
