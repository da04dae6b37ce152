// Stroke masks and measured boxes drawn from text pictures ('#' = ink) for the tests of
// the second recognition pass.
#pragma once

#include "engine/box_features.h"
#include "engine/box_mask.h"
#include "engine/box_profiles.h"
#include "engine/box_strips.h"
#include "engine/box_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::engine::testing {

using Picture = std::vector<std::string>;

inline BoxMask MaskFrom(const Picture& rows) {
    BoxMask mask;
    mask.Reset(rows.empty() ? 0 : static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size()));
    for (int32_t r = 0; r < mask.Height(); ++r) {
        for (int32_t c = 0; c < mask.Width(); ++c) {
            mask.Set(r, c, rows[r][c] == '#' ? 1 : 0);
        }
    }
    return mask;
}

inline Picture PictureFrom(const BoxMask& mask) {
    Picture rows;
    for (int32_t r = 0; r < mask.Height(); ++r) {
        std::string row;
        for (int32_t c = 0; c < mask.Width(); ++c) {
            row += mask.At(r, c) != 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// A mask measured as the cascade measures it before its rules: profiles and strips.
struct MeasuredBox {
    BoxMask mask;
    NoBoxFeatures f;
    BoxView View() const {
        const int32_t w = mask.Width();
        const int32_t h = mask.Height();
        return BoxView{f, w, h, h > 0 ? w * 100 / h : 0};
    }
};

inline MeasuredBox Measure(const Picture& rows, int32_t strokeWidth = 2) {
    MeasuredBox box;
    box.mask = MaskFrom(rows);
    MeasureProfiles(box.mask, box.f);
    MeasureStrips(box.mask, strokeWidth, box.f);
    return box;
}

} // namespace zanto::engine::testing
