/*
 * Sizes the window, picks a limit for each axis from where the main window's centre lies, and
 * pulls the window back from that limit.
 */
#include "zone/clip_placement.h"

#include <algorithm>

namespace zanto::zone {

QRect PlaceClipViewer(const PlacementInput& in) {
    const int width = std::max(in.current.width(), in.captureWidth * 5 / 4);
    const int height = std::max(in.current.height(), in.captionHeight + in.captureHeight * 5 / 4);
    const int cx = in.mainCentre.x();
    const int cy = in.mainCentre.y();
    const int sw = in.primaryScreen.width();
    const int sh = in.primaryScreen.height();

    int limitX = sw - 1;
    int limitY = sh - 1;
    // A horizontal departure from the primary screen is tested first, so at most one axis changes
    // its limit.
    if (cx < 0) {
        limitX = -1;
    } else if (cx >= sw) {
        limitX = in.virtualDesktop.width() - 1;
    } else if (cy < 0) {
        limitY = -1;
    } else if (cy >= sh) {
        limitY = in.virtualDesktop.height() - 1;
    }

    // With limit 1919, centre 1500, width 600 and caption 30, 2100 is too far, so x is 1289.
    const int x = cx + width < limitX ? cx : limitX - width - in.captionHeight;
    const int y = cy + height < limitY ? cy : limitY - height - in.captionHeight;
    return {x, y, width, height};
}

} // namespace zanto::zone
