/*
 * Reduces a font to the two pixel sizes from which character-based layouts are calculated.
 */
#include "monitor/ui/font_metrics.h"

#include <QFont>
#include <QFontMetrics>

namespace zanto::monitor::ui {

ViewFontMetrics MeasureFont(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

} // namespace zanto::monitor::ui
