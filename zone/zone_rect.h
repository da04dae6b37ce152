// A zone rectangle as the settings and the clip viewer keep it: four int32 edges, right
// and bottom inclusive; an edge may lie past the opposite one after a drag.
#pragma once

#include <cstdint>

namespace zanto::zone {

struct ZoneRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const ZoneRect&, const ZoneRect&) = default;
};

} // namespace zanto::zone
