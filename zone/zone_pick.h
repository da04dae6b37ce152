// The pick of a new zone with the mouse on the main view: button, Ctrl to fix the start
// point, release for the end point, and the title texts shown meanwhile.
#pragma once

#include "zone/zone_candidate.h"
#include "zone/zone_messages.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zanto::zone {

struct ZonePick {
    std::int32_t mode = 0;       // 1 while a pick is going on
    std::int32_t buttonHeld = 0; // 1 between the left button's press and release
    std::int32_t startFixed = 0; // 1 once Ctrl has fixed the start point
    QPoint lastMouse;            // view-client point of the last move during a pick
    QPoint start;                // screen point fixed with Ctrl
    QPoint end;                  // screen point of the release
};

// A view-client point to screen coordinates; a coordinate of 65536 or more is reduced by
// 65536, as a 16-bit coordinate taken without its sign.
QPoint ToZoneScreen(QPoint screen);

// "始点ｻｰﾁ中 (x,y)" before the start is fixed, "終点ｻｰﾁ中 (sx,sy)-(x,y)" after.
QString PickTitle(const ZonePick& pick, QPoint currentScreen);
// "モニタテスト中", "モニタ中" or "指示待ち中".
QString StatusTitle(bool monitoring, bool testing);
// "Wclip=%d HClip=%d".
QString ClipSizeTitle(const ZoneCandidate& candidate);

// What a release of the left button did.
struct PickRelease {
    enum class Outcome {
        Ignored,     // no pick was going on
        NothingKept, // the start was never fixed
        Refused,     // `message` says why
        Accepted,    // `candidate` holds the zone; the clip viewer opens after timer 137
    };
    Outcome outcome = Outcome::Ignored;
    bool releaseGrab = false; // the pick ended: give the mouse back
    std::optional<ZoneMessage> message;
};

class ZonePicker {
public:
    using ClientToScreen = std::function<QPoint(QPoint)>;
    explicit ZonePicker(ClientToScreen toScreen);

    // Command 138: the caller grabs the mouse and shows the cross-hair cursor.
    void Begin();
    // Left button down; true when the view is to be redrawn.
    bool Press();
    // A mouse move at a view-client point; the title to show while picking.
    std::optional<QString> Move(QPoint client);
    // A key-down of Ctrl; true when it is consumed (during a pick). `title` receives the
    // title when the start point was fixed by it.
    bool CtrlDown(std::optional<QString>* title = nullptr);
    // Left button up at a view-client point.
    PickRelease Release(QPoint client, bool clipViewerOpen);

    const ZonePick& pick() const { return pick_; }
    const ZoneCandidate& candidate() const { return candidate_; }
    bool Picking() const { return pick_.mode != 0; }

private:
    ClientToScreen toScreen_;
    ZonePick pick_;
    ZoneCandidate candidate_;
};

} // namespace zanto::zone
