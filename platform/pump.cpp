#include "platform/pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace zanto::platform {

namespace {

// Notices the application's quit request, which a nested processEvents() does not report.
class QuitWatcher : public QObject {
public:
    bool quitting = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            quitting = true;
        }
        return false;
    }
};

QuitWatcher* Watcher() {
    static QuitWatcher* watcher = nullptr;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new QuitWatcher;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher;
}

} // namespace

bool QuitRequested() {
    QuitWatcher* watcher = Watcher();
    return !watcher || watcher->quitting || QCoreApplication::closingDown();
}

bool PumpPending(PumpMode mode) {
    if (QuitRequested()) {
        return false;
    }
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (mode == PumpMode::WaitForMore) {
        flags |= QEventLoop::WaitForMoreEvents;
    }
    QCoreApplication::processEvents(flags);
    return !QuitRequested();
}

} // namespace zanto::platform
