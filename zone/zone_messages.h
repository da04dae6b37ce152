// The texts and captions of the message boxes of zone setting.
#pragma once

#include "platform/screen_source.h"

#include <QString>
#include <optional>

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
// Why the screen cannot be read for a pick; empty when there is nothing to say.
std::optional<ZoneMessage> ScreenAccessMessage(platform::ScreenAccess access);
// The confirmed zone lies over one of Zanto's own windows: monitoring would read Zanto itself.
ZoneMessage ZoneOverOwnWindowMessage();
// The same at the start of monitoring, asked as a question (yes starts all the same).
ZoneMessage StartOverOwnWindowQuestion();
// "ゾーンOK→自動クローズ→モニタ開始" while a run or a test goes on: the start is not made.
ZoneMessage MonitorBusyStartMessage();

} // namespace zanto::zone
