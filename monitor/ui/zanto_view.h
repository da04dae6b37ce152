// The help view: a scrolling page of usage notes behind the main view.
#pragma once

#include "monitor/ui/no_srch_scene.h"

#include <QAbstractScrollArea>

namespace zanto::monitor::ui {

class CZantoView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CZantoView(QWidget* parent = nullptr);

    // Notifications from the main window: 154 size changed, 156 repaint.
    void notify(int id, int argument = 0);

signals:
    void placementRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewFontMetrics font_;
};

} // namespace zanto::monitor::ui
