// Whether a window is mapped, read straight from the X server (kept apart: Xlib's
// macros clash with Qt and GoogleTest).
#pragma once

#include <cstdint>

namespace zanto::testing {

enum class MapState { Gone, Unmapped, Unviewable, Viewable };

MapState WindowMapState(std::uint32_t window);

} // namespace zanto::testing
