// The version check tests' network: certificates made with openssl, an HTTPS server on
// 127.0.0.1 serving a folder, and a CONNECT proxy that logs what it was asked for.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zanto::update::testing {

// The host name the proxy test uses: it resolves nowhere, so only a proxy can reach it.
inline constexpr const char* kProxiedHost = "updates.zanto.test";

// ca.pem, server.pem/.key (signed by ca.pem) and rogue.pem/.key (signed by another CA),
// made once per test process.
const QString& CertificateDir();

// A helper process that prints "PORT n" once it listens.
class PortProcess {
public:
    PortProcess(const QStringList& arguments);
    ~PortProcess();
    int port() const { return port_; }
    QString errors();

private:
    QProcess process_;
    int port_ = 0;
};

class HttpsTestServer {
public:
    // Serves the files of root(); `rogue` presents the certificate no trusted CA signed.
    explicit HttpsTestServer(bool rogue = false);

    QString root() const { return root_.path(); }
    // Writes a file under root() (folders made as needed).
    void Put(const QString& relativePath, const QByteArray& content) const;
    // "https://127.0.0.1:<port>".
    QString BaseUrl() const;
    int port() const { return process_->port(); }

private:
    QTemporaryDir root_;
    std::unique_ptr<PortProcess> process_;
};

class ConnectProxy {
public:
    ConnectProxy();
    int port() const { return process_->port(); }
    // The request lines received so far.
    QString Log() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<PortProcess> process_;
};

} // namespace zanto::update::testing
