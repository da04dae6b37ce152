#include "platform/termination_signals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <windows.h>

namespace zanto::platform {

namespace {

// Ctrl+C, Ctrl+Break and the closing of a console the program was started from.
std::atomic<QObject*> receiver{nullptr};
std::atomic<int> pending{0};
std::atomic<bool> received{false};
std::function<void()>* deliverTo = nullptr;

void RunOnGuiThread() {
    QObject* target = receiver.load();
    if (target) {
        QMetaObject::invokeMethod(
            target,
            [] {
                if (deliverTo && *deliverTo) {
                    (*deliverTo)();
                }
            },
            Qt::QueuedConnection);
    } else {
        ++pending;
    }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    if (received.exchange(true)) {
        return FALSE; // the second: the default handler ends the process
    }
    RunOnGuiThread();
    if (event == CTRL_CLOSE_EVENT) {
        // The process ends when this returns: give the orderly end the time the system allows.
        Sleep(4000);
    }
    return TRUE;
}

} // namespace

// Logging off or shutting down reaches the program's windows as WM_ENDSESSION; once that has
// returned the process may end at any moment, so the end runs inside it.
struct TerminationSignals::Handlers : QAbstractNativeEventFilter {
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (eventType == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam &&
            !received.exchange(true) && deliverTo && *deliverTo) {
            (*deliverTo)();
        }
        return false;
    }
    bool filtering = false;
};

TerminationSignals::TerminationSignals() : handlers_(std::make_unique<Handlers>()) {
    deliverTo = &onSignal_;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    receiver = nullptr;
    if (handlers_->filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(handlers_.get());
    }
    deliverTo = nullptr;
}

void TerminationSignals::Deliver(std::function<void()> onSignal) {
    onSignal_ = std::move(onSignal);
    if (!handlers_->filtering) {
        QCoreApplication::instance()->installNativeEventFilter(handlers_.get());
        handlers_->filtering = true;
    }
    receiver = this;
    for (int waiting = pending.exchange(0); waiting > 0; --waiting) {
        RunOnGuiThread();
    }
}

} // namespace zanto::platform
