/*
 * Runs a pick as a small state machine: Begin arms it, Press marks the button as held, CtrlDown
 * fixes the start, and Release ends the pick and judges it. Mouse points arrive in view-client
 * coordinates and are converted to screen coordinates before they become the start or the end.
 */
#include "zone/zone_pick.h"

namespace zanto::zone {

namespace {

// 65535 stays, 65536 becomes 0 and 66000 becomes 464; negative coordinates pass unchanged.
int Reduce16(int coordinate) {
    return coordinate >= 65536 ? coordinate - 65536 : coordinate;
}

} // namespace

QPoint ToZoneScreen(QPoint screen) {
    return {Reduce16(screen.x()), Reduce16(screen.y())};
}

QString PickTitle(const ZonePick& pick, QPoint currentScreen) {
    if (pick.startFixed == 1) {
        return QStringLiteral("終点ｻｰﾁ中 (%1,%2)-(%3,%4)")
            .arg(pick.start.x())
            .arg(pick.start.y())
            .arg(currentScreen.x())
            .arg(currentScreen.y());
    }
    return QStringLiteral("始点ｻｰﾁ中 (%1,%2)").arg(currentScreen.x()).arg(currentScreen.y());
}

QString StatusTitle(bool monitoring, bool testing) {
    // A test takes precedence when both flags are set.
    if (testing) {
        return QStringLiteral("モニタテスト中");
    }
    return monitoring ? QStringLiteral("モニタ中") : QStringLiteral("指示待ち中");
}

QString ClipSizeTitle(const ZoneCandidate& candidate) {
    return QStringLiteral("Wclip=%1 HClip=%2").arg(candidate.width).arg(candidate.height);
}

ZonePicker::ZonePicker(ClientToScreen toScreen) : toScreen_(std::move(toScreen)) {}

void ZonePicker::Begin() {
    pick_.buttonHeld = 0;
    pick_.startFixed = 0;
    pick_.mode = 1;
}

bool ZonePicker::Press() {
    if (pick_.mode == 0) {
        return false;
    }
    pick_.buttonHeld = 1;
    return true;
}

std::optional<QString> ZonePicker::Move(QPoint client) {
    if (pick_.mode != 1) {
        return std::nullopt;
    }
    // Kept in client coordinates because CtrlDown receives no position and converts this one.
    pick_.lastMouse = client;
    return PickTitle(pick_, ToZoneScreen(toScreen_(client)));
}

bool ZonePicker::CtrlDown(std::optional<QString>* title) {
    if (pick_.mode != 1) {
        return false;
    }
    // The start is fixed once per pick, so a repeated Ctrl leaves it alone but is still consumed.
    if (pick_.buttonHeld == 1 && pick_.startFixed == 0) {
        pick_.start = ToZoneScreen(toScreen_(pick_.lastMouse));
        pick_.startFixed = 1;
        if (title != nullptr) {
            *title = PickTitle(pick_, pick_.start);
        }
    }
    return true;
}

PickRelease ZonePicker::Release(QPoint client, bool clipViewerOpen) {
    PickRelease result;
    if (pick_.mode == 0) {
        return result;
    }
    // Cleared before the checks, so a refused pick is over as well and a new one needs Begin.
    pick_.buttonHeld = 0;
    pick_.mode = 0;
    result.releaseGrab = true;
    if (pick_.startFixed != 1) {
        result.outcome = PickRelease::Outcome::NothingKept;
        return result;
    }
    pick_.end = ToZoneScreen(toScreen_(client));
    // Tested before candidate_ is overwritten, so this refusal leaves the previous candidate
    // intact.
    if (clipViewerOpen) {
        result.outcome = PickRelease::Outcome::Refused;
        result.message = ViewerStillOpenMessage();
        return result;
    }
    // The corners are not sorted: a drag from (300,200) to (100,50) is refused by CheckOrder.
    // Accepted vouches for the order only, as the desktop bounds are not tested here.
    candidate_ = {pick_.start.x(), pick_.start.y(), pick_.end.x(), pick_.end.y(), 0, 0};
    if (auto refusal = CheckOrder(candidate_)) {
        result.outcome = PickRelease::Outcome::Refused;
        result.message = std::move(refusal);
        return result;
    }
    result.outcome = PickRelease::Outcome::Accepted;
    return result;
}

} // namespace zanto::zone
