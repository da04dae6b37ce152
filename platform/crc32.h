// The CRC-32 (IEEE) that guards the program's own data files against damage.
#pragma once

#include <cstdint>
#include <span>

namespace zanto::platform {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

} // namespace zanto::platform
