// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C) as a call on the GUI thread, so that a
// program ends as it does on a close request instead of dying where it stands.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace zanto::platform {

class TerminationSignals : public QObject {
public:
    // Installs the handlers, first thing in main(): a signal that comes while the program
    // starts up waits for Deliver(). A second signal of the same kind ends the process the
    // default way, for a program whose orderly end hangs. One instance at a time.
    TerminationSignals();
    // Puts the default handlers back where it installed its own.
    ~TerminationSignals() override;

    // From here on (once the application exists) `onSignal` runs in the event loop for each
    // signal, those that came before included.
    void Deliver(std::function<void()> onSignal);

private:
    struct Handlers; // the system's own part
    std::unique_ptr<Handlers> handlers_;
    std::function<void()> onSignal_;
};

} // namespace zanto::platform
