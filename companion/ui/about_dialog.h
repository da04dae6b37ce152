// The companion's about box: icon, program name and version, OK.
#pragma once

class QWidget;

namespace zanto::companion {

void ShowAboutBox(QWidget* parent);

} // namespace zanto::companion
