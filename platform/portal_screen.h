// The screen source of a Wayland session: the monitor the desktop portal shares, as a
// PipeWire stream. Nothing is asked at construction: the first Prepare opens the portal
// session (the desktop asks the user once; the restore token keeps the answer).
#pragma once

#include "platform/screen_source.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zanto::platform {

class PipeWireFrames;
class ScreenCastPortal;

// Where the portal's restore token is kept between runs.
struct RestoreTokenStore {
    std::function<QString()> load;
    std::function<void(const QString&)> store;
};

inline constexpr int kScreenCastFramesPerSecond = 10;

class PortalScreen final : public ScreenSource {
public:
    explicit PortalScreen(RestoreTokenStore tokens);
    ~PortalScreen() override;

    ScreenAccess Prepare() override;
    CaptureStatus CaptureZone(int left, int top, int width, int height,
                              std::vector<std::uint8_t>& destination) override;
    std::optional<ScreenArea> SharedMonitor() const override { return monitor_; }
    void SetLostHandler(std::function<void()> lost) override { lost_ = std::move(lost); }

private:
    void Lose();

    RestoreTokenStore tokens_;
    std::unique_ptr<ScreenCastPortal> portal_;
    std::unique_ptr<QObject> mainThread_; // receives the stream thread's news
    std::unique_ptr<PipeWireFrames> frames_;
    std::optional<ScreenArea> monitor_;
    std::function<void()> lost_;
    bool preparing_ = false;
};

} // namespace zanto::platform
