// The candidate zone of a pick or of a re-adjustment and the checks made on it before
// the clip viewer opens, with the capture rectangle that gives the viewer its margins.
#pragma once

#include "zone/zone_messages.h"
#include "zone/zone_rect.h"

#include <QRect>
#include <cstdint>
#include <optional>

namespace zanto::zone {

struct ZoneCandidate {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width = 0; // right - left + 1, set once the order is checked
    std::int32_t height = 0;
};

// The candidate with its width and height when left < right and top < bottom; else the
// refusal "指定範囲の開始点≧終了点になっています".
std::optional<ZoneMessage> CheckOrder(ZoneCandidate& candidate);

// The refusal when the candidate reaches outside the virtual desktop.
std::optional<ZoneMessage> CheckInsideDesktop(const ZoneCandidate& candidate, const QRect& virtualDesktop);

// What the clip viewer receives: the captured rectangle (screen) and the zone in it.
struct ClipHandOver {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t captureWidth = 0;
    std::int32_t captureHeight = 0;
    ZoneRect zone; // relative to (x0, y0)
};

// Margins of 30 pixels on a side longer than 100 (else 20), stopped at the desktop's edges.
ClipHandOver ClipCapture(const ZoneCandidate& candidate, const QRect& virtualDesktop);

} // namespace zanto::zone
