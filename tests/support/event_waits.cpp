/*
 * Polls a condition while handling this thread's events; RunFor is the same loop with a condition
 * that never holds.
 */
#include "tests/support/event_waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace zanto::testing {

bool WaitUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        // Tested after `done`, so even an `ms` of 0 checks once.
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

void RunFor(int ms) {
    WaitUntil([] { return false; }, ms);
}

} // namespace zanto::testing
