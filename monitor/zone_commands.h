// The zone commands of the main view (pick a new zone, adjust the stored one, the zone
// guide), behind an interface so the zone tools plug in without the view knowing them.
#pragma once

namespace zanto::monitor {

class ZoneCommands {
public:
    virtual ~ZoneCommands() = default;
    virtual void BeginPick() = 0;  // "ゾーン始点指定"
    virtual void AdjustZone() = 0; // "現在ゾーンの再設定"
    virtual void ShowGuide() = 0;  // "ゾーン指定ガイド"
    virtual void CloseGuide() = 0; // before the conditions dialog, a test or a start
    // Before a start: asks whether to monitor a zone that covers the program's own windows.
    virtual bool ConfirmZoneOverOwnWindows() = 0;
};

// Used until the zone tools are installed: every command does nothing.
class NoZoneCommands final : public ZoneCommands {
public:
    void BeginPick() override {}
    void AdjustZone() override {}
    void ShowGuide() override {}
    void CloseGuide() override {}
    bool ConfirmZoneOverOwnWindows() override { return true; }
};

} // namespace zanto::monitor
