/*
 * Shows the help page as painted text inside a scroll area. The scroll bars hold the only
 * position: moving one asks the viewport to repaint, and paintEvent reads both values and has
 * HelpPageTexts place the texts for them. The same function supplies the accessible description,
 * so the painted and the spoken page come from one source.
 */
#include "monitor/ui/zanto_view.h"

#include "monitor/command_ids.h"
#include "monitor/ui/font_metrics.h"
#include "monitor/ui/help_page.h"
#include "widgets/fonts.h"

#include <QPainter>
#include <QScrollBar>

namespace zanto::monitor::ui {

CZantoView::CZantoView(QWidget* parent) : QAbstractScrollArea(parent), font_(MeasureFont(widgets::MakeLayoutFont(9))) {
    setWindowTitle(HelpCaption());
    viewport()->setFont(widgets::MakeLayoutFont(9));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setSingleStep(kHelpLineStep);
        bar->setPageStep(kHelpPageStep);
        bar->setTracking(true);
        // The empty qOverload selects the update without parameters, since QWidget has several and
        // the new value is not needed.
        connect(bar, &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    }
    verticalScrollBar()->setRange(0, kHelpVerticalMax);
    horizontalScrollBar()->setRange(0, kHelpHorizontalMax);
    // The page is painted: a screen reader reads it whole from the description.
    QStringList lines;
    // Position (0, 0) serves only to get the texts; where they lie does not matter for the
    // description.
    for (const SceneText& text : HelpPageTexts(font_, QPoint(0, 0))) {
        lines << text.text;
    }
    setAccessibleName(HelpCaption());
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

// Ids other than these two are ignored. A size change is passed on as a signal, leaving the
// placing to whoever listens.
void CZantoView::notify(int id, int /*argument*/) {
    if (id == kNotifySizeChanged) {
        emit placementRequested();
    } else if (id == kNotifyRepaint) {
        viewport()->update();
    }
}

void CZantoView::paintEvent(QPaintEvent* /*event*/) {
    setWindowTitle(HelpCaption());
    // In a scroll area the paint event belongs to the viewport, so the painter must be opened on
    // that and not on the view itself.
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), HelpBackground());
    painter.setFont(viewport()->font());
    const QFontMetrics metrics(viewport()->font());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (const SceneText& text : HelpPageTexts(font_, scroll)) {
        painter.setPen(text.colour);
        // drawText takes the baseline, while the scene gives the top of the line, hence the added
        // ascent.
        painter.drawText(text.topLeft + QPoint(0, metrics.ascent()), text.text);
    }
}

} // namespace zanto::monitor::ui
