// The status bar's lock indicators: "CAP", "NUM" and "SCRL" while the lock is on, an
// empty pane of the same width while it is off, read a few times a second (a lock may
// change while another program has the keyboard).
#pragma once

#include "platform/lock_keys.h"

#include <QObject>
#include <QTimer>

class QLabel;
class QStatusBar;

namespace zanto::monitor::ui {

class LockIndicators : public QObject {
public:
    // Adds the three panes at the right end of `bar`.
    explicit LockIndicators(QStatusBar* bar);

    // Reads the locks and shows them now.
    void Refresh();

private:
    platform::DesktopLockKeys keys_;
    QLabel* caps_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* scroll_ = nullptr;
    QTimer timer_;
};

} // namespace zanto::monitor::ui
