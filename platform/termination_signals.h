// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C) as a call on the GUI thread, so that a
// program ends as it does on a close request instead of dying where it stands.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace zanto::platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `onSignal` runs on the GUI thread for each signal that comes.
    // A second signal of the same kind ends the process the default way, for a program
    // whose orderly end hangs. One instance at a time.
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    // Puts the default handlers back where it installed its own.
    ~TerminationSignals() override;

private:
    void Drain();

    std::function<void()> onSignal_;
    int readEnd_ = -1;
    std::vector<int> installed_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace zanto::platform
