// One Zanto per user: the shared blocks and the CSV file have fixed names, so a second
// program would fight the first over them. The first start holds a lock and listens on
// a local socket in the user's runtime directory; a later start asks it to come to the
// front and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

namespace zanto::app {

class SingleInstance : public QObject {
public:
    SingleInstance();
    ~SingleInstance() override;

    // True when no other Zanto of this user runs; from then on every later start calls
    // `bringToFront`. The claim ends with this object (or with the process, when it
    // is killed: the lock of a process that is gone counts as free).
    bool Claim(std::function<void()> bringToFront);

    // Asks the running Zanto to come to the front; false when it did not answer.
    bool AskRunningToShow();

private:
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    std::function<void()> bringToFront_;
};

} // namespace zanto::app
