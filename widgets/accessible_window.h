// Top-level windows that are plain widgets (viewers, the debug window) count as windows
// for screen readers, which otherwise see them as fillers and never announce them.
#pragma once

class QWidget;

namespace zanto::widgets {

// Call before the window is first shown; its caption is its accessible name.
void ExposeAsWindow(QWidget* window);

} // namespace zanto::widgets
