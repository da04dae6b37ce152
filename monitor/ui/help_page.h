// The help view's page: its scroll ranges, the two sections of usage notes and where the
// program keeps its files, placed for a given scroll position.
#pragma once

#include "monitor/paths.h"
#include "monitor/ui/no_srch_scene.h"

#include <QColor>
#include <vector>

namespace zanto::monitor::ui {

inline constexpr int kHelpVerticalMax = 999;
inline constexpr int kHelpHorizontalMax = 59;
inline constexpr int kHelpLineStep = 1;
inline constexpr int kHelpPageStep = 5;

QString HelpCaption();
QColor HelpBackground();

// The page's texts for the scroll position (`scroll` in lines and characters).
std::vector<SceneText> HelpPageTexts(const ViewFontMetrics& font, QPoint scroll, const ProgramPaths& paths = Paths());

} // namespace zanto::monitor::ui
