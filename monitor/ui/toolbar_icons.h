// The tool bar's 18 × 16 button pictures, drawn rather than loaded.
#pragma once

#include <QIcon>

namespace zanto::monitor::ui {

inline constexpr int kToolButtonWidth = 18;
inline constexpr int kToolButtonHeight = 16;

// The picture of a tool bar command (zone pick, zone adjust, conditions, test, start, stop).
QIcon ToolbarIcon(int commandId);

// The main window's icon.
QIcon ProgramIcon();

} // namespace zanto::monitor::ui
