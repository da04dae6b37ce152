// The two guides of zone setting: how to pick a zone with the mouse (owned by the main
// view) and how to adjust it in the clip viewer (owned by the viewer).
#pragma once

#include "zone/ui/guide_window.h"

namespace zanto::zone::ui {

// "モニタゾーン設定ガイド"; `closed` is the main view's notification 242.
class CZoneSetGD final : public GuideWindow {
    Q_OBJECT
public:
    CZoneSetGD(std::function<void()> closed, QWidget* owner);
};

// "モニタゾーン調整ガイド"; `closed` is the clip viewer's notification 240.
class CMzSetGd final : public GuideWindow {
    Q_OBJECT
public:
    CMzSetGd(std::function<void()> closed, QWidget* owner);
};

} // namespace zanto::zone::ui
