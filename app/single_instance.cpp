#include "single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace zanto::app {

namespace {

constexpr int kAnswerMs = 3000;

} // namespace

SingleInstance::SingleInstance() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    lockPath_ = QDir(runtime).filePath(QStringLiteral("zanto.lock"));
    socketPath_ = QDir(runtime).filePath(QStringLiteral("zanto.socket"));
}

SingleInstance::~SingleInstance() {
    server_.close();
}

bool SingleInstance::Claim(std::function<void()> bringToFront) {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Held for the whole run: only a holder that is gone makes the lock stale, never age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    bringToFront_ = std::move(bringToFront);
    // A socket left by a Zanto that was killed is in the way of a new one.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->write("shown\n");
            if (bringToFront_) {
                bringToFront_();
            }
        }
    });
    // Without the socket this is still the only Zanto; it just cannot be called forward.
    server_.listen(socketPath_);
    return true;
}

bool SingleInstance::AskRunningToShow() {
    // The running one may still be starting up and not yet listening.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kAnswerMs) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(kAnswerMs) && socket.waitForReadyRead(kAnswerMs)) {
            return socket.readAll().startsWith("shown");
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace zanto::app
