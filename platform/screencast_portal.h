// The desktop portal's ScreenCast handshake over the session bus: CreateSession,
// SelectSources (one monitor, hidden cursor, kept until revoked), Start, OpenPipeWireRemote.
// Each request answers on its Request object's Response signal; the calls wait for it in a
// local event loop, so a permission dialog can take as long as the user needs.
#pragma once

#include "platform/screen_source.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zanto::platform {

struct ScreenCast {
    ScreenAccess access = ScreenAccess::Failed;
    QString sessionHandle;
    quint32 node = 0;     // the PipeWire node of the shared monitor
    ScreenArea monitor;   // its position and size on the desktop
    QString restoreToken; // send next time: the permission is then not asked again
    int pipeWireFd = -1;  // the caller owns it
};

class ScreenCastPortal final : public QObject {
    Q_OBJECT
public:
    ScreenCastPortal();
    ~ScreenCastPortal() override;

    // True when the session bus has a portal that offers ScreenCast.
    static bool Available();

    // Runs the handshake; `restoreToken` may be empty.
    ScreenCast Open(const QString& restoreToken);
    // Ends the portal session of the last successful Open.
    void Close();

    // Runs on the main thread when the portal closes the session on its own.
    std::function<void()> onClosed;

signals:
    void answered();

private slots:
    void Responded(uint code, const QVariantMap& results);
    void SessionClosed(const QVariantMap& details);

private:
    // Sends `method` with `arguments` (the options last) and waits for its Response; the
    // code (0 granted, 1 cancelled, 2 other), or -1 when the call failed or timed out.
    int Request(const QString& method, QVariantList arguments, QVariantMap* results, int timeoutMs);

    QString sender_;
    QString session_;
    int serial_ = 0;
    bool answered_ = false;
    uint code_ = 2;
    QVariantMap results_;
};

} // namespace zanto::platform
