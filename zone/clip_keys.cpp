/*
 * Maps Qt key codes to zone keys and moves one edge of a zone per key. ZoneKeyFromQt filters the
 * key, then ApplyZoneKey picks the pair of edges by Ctrl. A move keeps opposite edges at least one
 * pixel apart and inside the picture, provided the zone starts that way.
 */
#include "zone/clip_keys.h"

#include <Qt>

namespace zanto::zone {

std::optional<ZoneKey> ZoneKeyFromQt(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left:
        return ZoneKey::Left;
    case Qt::Key_Up:
        return ZoneKey::Up;
    case Qt::Key_Right:
        return ZoneKey::Right;
    case Qt::Key_Down:
        return ZoneKey::Down;
    case Qt::Key_PageUp:
        return ZoneKey::PageUp;
    case Qt::Key_PageDown:
        return ZoneKey::PageDown;
    default:
        return std::nullopt;
    }
}

namespace {

// Needs no picture size: the edge is bounded by 0 and by the opposite edge.
void MoveLeadingEdge(ZoneRect& z, ZoneKey key) {
    switch (key) {
    case ZoneKey::Left:
        if (z.left > 0) {
            --z.left;
        }
        break;
    case ZoneKey::Up:
        if (z.top > 0) {
            --z.top;
        }
        break;
    case ZoneKey::Right:
        if (z.left < z.right - 1) {
            ++z.left;
        }
        break;
    case ZoneKey::Down:
        if (z.top < z.bottom - 1) {
            ++z.top;
        }
        break;
    case ZoneKey::PageUp:
        z.top = z.top <= 10 ? 0 : z.top - 10;
        break;
    case ZoneKey::PageDown:
        // With bottom 50, top 30 goes to 40, while 40 or 45 stops at 49.
        z.top = z.top < z.bottom - 10 ? z.top + 10 : z.bottom - 1;
        break;
    }
}

void MoveTrailingEdge(ZoneRect& z, ZoneKey key, int width, int height) {
    switch (key) {
    case ZoneKey::Left:
        if (z.left + 1 < z.right) {
            --z.right;
        }
        break;
    case ZoneKey::Up:
        if (z.top + 1 < z.bottom) {
            --z.bottom;
        }
        break;
    case ZoneKey::Right:
        if (z.right < width - 1) {
            ++z.right;
        }
        break;
    case ZoneKey::Down:
        if (z.bottom < height - 1) {
            ++z.bottom;
        }
        break;
    case ZoneKey::PageUp:
        // With top 40, bottom 51 goes to 41, and bottom 45 also stops at 41, one past top.
        z.bottom = z.top + 10 < z.bottom ? z.bottom - 10 : z.top + 1;
        break;
    case ZoneKey::PageDown:
        // The largest value is height - 1: with height 100, bottom 89 goes to 99 and 95 stops
        // there too.
        z.bottom = z.bottom < height - 10 ? z.bottom + 10 : height - 1;
        break;
    }
}

} // namespace

void ApplyZoneKey(ZoneRect& zone, ZoneKey key, bool ctrl, int width, int height) {
    if (ctrl) {
        MoveTrailingEdge(zone, key, width, height);
    } else {
        MoveLeadingEdge(zone, key);
    }
}

} // namespace zanto::zone
