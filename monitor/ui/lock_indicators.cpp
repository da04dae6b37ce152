/*
 * Polls the lock keys on a timer and shows each reading in three status bar panes. The constructor
 * builds the panes before the first Refresh, which writes to them. The bar is the parent of this
 * object and of the panes and deletes them with itself.
 */
#include "monitor/ui/lock_indicators.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

namespace zanto::monitor::ui {

namespace {

constexpr int kRefreshMs = 250;

QLabel* AddPane(QStatusBar* bar, const char* name, const QString& text) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QLatin1String(name));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    // Measured from the full text, so a pane keeps its room when it goes blank.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
    // Named by its key even while blank; a screen reader hears an unlit key as unavailable.
    pane->setAccessibleName(text);
    bar->addPermanentWidget(pane);
    return pane;
}

void Show(QLabel* pane, bool on, const QString& text) {
    const QString shown = on ? text : QString();
    // This runs four times a second, so an unchanged text is not set again.
    if (pane->text() != shown) {
        pane->setText(shown);
    }
    pane->setEnabled(on);
}

} // namespace

LockIndicators::LockIndicators(QStatusBar* bar) : QObject(bar) {
    caps_ = AddPane(bar, "capsLockPane", QStringLiteral("CAP"));
    num_ = AddPane(bar, "numLockPane", QStringLiteral("NUM"));
    scroll_ = AddPane(bar, "scrollLockPane", QStringLiteral("SCRL"));
    connect(&timer_, &QTimer::timeout, this, &LockIndicators::Refresh);
    timer_.start(kRefreshMs);
    // The first timeout comes only after kRefreshMs; this fills the panes at once.
    Refresh();
}

void LockIndicators::Refresh() {
    const platform::LockKeys locks = keys_.Read();
    Show(caps_, locks.caps, QStringLiteral("CAP"));
    Show(num_, locks.num, QStringLiteral("NUM"));
    Show(scroll_, locks.scroll, QStringLiteral("SCRL"));
}

} // namespace zanto::monitor::ui
