#include "platform/pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace zanto::platform {

namespace {

// Notices the application's quit request, which a nested processEvents() does not report,
// and counts the events delivered to this thread's objects.
class QuitWatcher : public QObject {
public:
    bool quitting = false;
    unsigned delivered = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        ++delivered;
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
    // Windows' dispatcher delivers the posted events first and then waits for a message all the
    // same: what was waiting is delivered without a wait, and only when there was none it waits.
    const unsigned before = Watcher()->delivered;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (mode == PumpMode::WaitForMore && Watcher()->delivered == before && !QuitRequested()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return !QuitRequested();
}

} // namespace zanto::platform
