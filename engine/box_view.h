// Read access to one measured box for the second-pass rules and tests: its refitted size
// and features, with rows outside the box reading as empty rows.
#pragma once

#include "engine/box_features.h"

#include <array>
#include <cstdint>

namespace zanto::engine {

struct BoxView {
    const NoBoxFeatures& f;
    int32_t w = 0;      // boxWidth after the refit
    int32_t h = 0;      // boxHeight after the refit
    int32_t aspect = 0; // w*100/h

    bool HasRow(int32_t r) const { return r >= 0 && r < h && r < kMaxBoxProfile; }
    // A row profile's value, 0 for a row outside the box.
    int32_t Row(const std::array<int32_t, kMaxBoxProfile>& profile, int32_t r) const {
        return HasRow(r) ? profile[r] : 0;
    }
    double Row(const std::array<double, kMaxBoxProfile>& profile, int32_t r) const {
        return HasRow(r) ? profile[r] : 0.0;
    }
    // Integer mean of a row profile over rows first..last; 0 when the range is empty.
    int32_t MeanOver(const std::array<int32_t, kMaxBoxProfile>& profile, int32_t first, int32_t last) const {
        if (last < first) {
            return 0;
        }
        int64_t sum = 0;
        for (int32_t r = first; r <= last; ++r) {
            sum += Row(profile, r);
        }
        return static_cast<int32_t>(sum / (last - first + 1));
    }
    // A spread scaled by the box's proportions: x*w/h.
    double Scaled(double x) const { return h > 0 ? x * w / h : 0.0; }
};

} // namespace zanto::engine
