// The texts and captions of the message boxes of zone setting.
#pragma once

#include <QString>

namespace zanto::zone {

struct ZoneMessage {
    QString text;
    QString caption;

    friend bool operator==(const ZoneMessage&, const ZoneMessage&) = default;
};

ZoneMessage ViewerStillOpenMessage();
ZoneMessage StartNotBeforeEndMessage();
ZoneMessage OutsideDesktopMessage();
ZoneMessage CaptureFailedMessage();
// The confirmed zone could not be written to the settings file (it stays in memory).
ZoneMessage SettingsWriteFailedMessage();
// The screen of a Wayland session cannot be read through X11.
ZoneMessage WaylandScreenMessage();

} // namespace zanto::zone
