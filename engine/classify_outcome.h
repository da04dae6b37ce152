// Outcomes of the second-pass rules and tests besides a digit 0..9.
#pragma once

#include <cstdint>

namespace zanto::engine {

inline constexpr int32_t kBoxUndecided = -1; // no rule named a digit
inline constexpr int32_t kBoxUnusable = -3;  // the box cannot be measured

} // namespace zanto::engine
