/*
 * Turns a candidate's inclusive screen edges into a checked size, then into a capture rectangle
 * with the zone's place inside it. CheckOrder has to succeed first, since ClipCapture chooses its
 * margins from the width and height stored there. CheckInsideDesktop belongs before the capture
 * too, because ClipCapture limits the outer edges only and does not pull the zone itself back in.
 */
#include "zone/zone_candidate.h"

#include <algorithm>
#include <limits>

namespace zanto::zone {

namespace {

// A side length that cannot overflow for edges read from a settings file.
std::int32_t SideLength(std::int32_t first, std::int32_t last) {
    // Widened before subtracting: edges of -2000000000 and 2000000000 give 4000000001, which is
    // then capped at 2147483647.
    const std::int64_t length = std::int64_t{last} - first + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(length, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::optional<ZoneMessage> CheckOrder(ZoneCandidate& candidate) {
    // Equal edges are refused too, so the smallest zone that passes is 2 by 2 pixels.
    if (candidate.left >= candidate.right || candidate.top >= candidate.bottom) {
        return StartNotBeforeEndMessage();
    }
    candidate.width = SideLength(candidate.left, candidate.right);
    candidate.height = SideLength(candidate.top, candidate.bottom);
    return std::nullopt;
}

std::optional<ZoneMessage> CheckInsideDesktop(const ZoneCandidate& candidate, const QRect& virtualDesktop) {
    const std::int64_t vx = virtualDesktop.x();
    const std::int64_t vy = virtualDesktop.y();
    // Inclusive like the candidate's edges: a desktop at x = -1920 with width 3840 ends at 1919.
    const std::int64_t lastX = vx + virtualDesktop.width() - 1;
    const std::int64_t lastY = vy + virtualDesktop.height() - 1;
    if (candidate.left < vx || candidate.right > lastX || candidate.top < vy || candidate.bottom > lastY) {
        return OutsideDesktopMessage();
    }
    return std::nullopt;
}

ClipHandOver ClipCapture(const ZoneCandidate& candidate, const QRect& virtualDesktop) {
    const int marginX = candidate.width > 100 ? 30 : 20;
    const int marginY = candidate.height > 100 ? 30 : 20;
    const int vx = virtualDesktop.x();
    const int vy = virtualDesktop.y();
    const int x0 = std::max(candidate.left - marginX, vx);
    const int y0 = std::max(candidate.top - marginY, vy);
    const int x1 = std::min(candidate.right + marginX, vx + virtualDesktop.width() - 1);
    const int y1 = std::min(candidate.bottom + marginY, vy + virtualDesktop.height() - 1);
    ClipHandOver handOver;
    handOver.x0 = x0;
    handOver.y0 = y0;
    handOver.captureWidth = x1 - x0 + 1;
    handOver.captureHeight = y1 - y0 + 1;
    // On a desktop starting at 0, left 10 and right 210 give width 201, margin 30, x0 = 0 and x1 =
    // 240; the zone then keeps 10 and 210.
    handOver.zone = {candidate.left - x0, candidate.top - y0, candidate.right - x0, candidate.bottom - y0};
    return handOver;
}

} // namespace zanto::zone
