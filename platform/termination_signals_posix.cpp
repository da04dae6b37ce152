#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zanto::platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The handler's only way out: a byte into the socket pair (write() is async-signal-safe).
volatile sig_atomic_t writeEnd = -1;

void OnSignal(int signal) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

struct TerminationSignals::Handlers {
    int readEnd = -1;
    std::vector<int> installed;
    QPointer<QSocketNotifier> notifier; // the application's child: it may go first
};

TerminationSignals::TerminationSignals() : handlers_(std::make_unique<Handlers>()) {
    int ends[2];
    // Non-blocking: a handler never waits on a full pipe. Close-on-exec: the programs this
    // one starts do not inherit it.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
        return;
    }
    handlers_->readEnd = ends[0];
    writeEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kSignals) {
        // A signal ignored from the start (a program started in the background) stays so.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
            handlers_->installed.push_back(signal);
        }
    }
}

TerminationSignals::~TerminationSignals() {
    if (handlers_->readEnd < 0) {
        return;
    }
    for (const int signal : handlers_->installed) {
        std::signal(signal, SIG_DFL);
    }
    delete handlers_->notifier.data();
    close(writeEnd);
    writeEnd = -1;
    close(handlers_->readEnd);
}

void TerminationSignals::Deliver(std::function<void()> onSignal) {
    onSignal_ = std::move(onSignal);
    if (handlers_->readEnd < 0 || handlers_->notifier) {
        return;
    }
    // Bytes already waiting make the notifier fire as soon as the event loop runs.
    const int readEnd = handlers_->readEnd;
    handlers_->notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, QCoreApplication::instance());
    connect(handlers_->notifier.data(), &QSocketNotifier::activated, this, [this, readEnd] {
        char bytes[16];
        bool signalled = false;
        while (read(readEnd, bytes, sizeof bytes) > 0) {
            signalled = true;
        }
        if (signalled && onSignal_) {
            onSignal_();
        }
    });
}

} // namespace zanto::platform
