// The weights file of the built-in reader: encoding (for the training program's tests and for
// damaged copies in tests) and the checked decoding.
#pragma once

#include "builtin/builtin_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zanto::builtin {

inline constexpr std::uint32_t weightsVersion = 1;
// The largest file the format allows; anything bigger is not ours.
inline constexpr std::size_t maxWeightsBytes = 1u << 20;

std::vector<std::uint8_t> EncodeWeights(const BuiltinModel& model);

// Refuses bytes that are not a whole, undamaged weights file of this version and shape.
std::optional<BuiltinModel> DecodeWeights(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace zanto::builtin
