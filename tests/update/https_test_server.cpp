/*
 * Runs a Python helper script as a child process, in its serve or proxy mode, and learns the port
 * from the line it prints. The server and the proxy each own one such process and a temporary
 * folder. The folder is declared first, so the process is killed before the folder goes away. A
 * port of 0 means that no port was reported, so check port() before using the rest.
 */
#include "https_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace zanto::update::testing {

namespace {

QString Script(const char* name) {
    return QStringLiteral(ZANTO_TEST_DATA_DIR "/") + QLatin1String(name);
}

} // namespace

const QString& CertificateDir() {
    // The static's initializer runs the script on the first call only; a failing script aborts the
    // whole test program.
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir;
        const QString command = QStringLiteral("bash '%1' '%2'").arg(Script("make_test_certificates.sh"), made->path());
        if (std::system(command.toLocal8Bit().constData()) != 0) {
            std::abort();
        }
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

PortProcess::PortProcess(const QStringList& arguments) {
    process_.start(QStringLiteral("python3"), QStringList{Script("https_test_server.py")} + arguments);
    if (!process_.waitForStarted(10000)) {
        return;
    }
    QByteArray line;
    // Output may come in pieces, so it is gathered up to a newline; "PORT 8443\n" then gives 8443.
    while (!line.contains('\n') && process_.waitForReadyRead(10000)) {
        line += process_.readAllStandardOutput();
    }
    if (line.startsWith("PORT ")) {
        port_ = line.mid(5).trimmed().toInt();
    }
}

PortProcess::~PortProcess() {
    process_.kill();
    process_.waitForFinished(5000);
}

QString PortProcess::errors() {
    return QString::fromLocal8Bit(process_.readAllStandardError());
}

HttpsTestServer::HttpsTestServer(bool rogue) {
    const QString name = rogue ? QStringLiteral("rogue") : QStringLiteral("server");
    const QDir certs(CertificateDir());
    process_ = std::make_unique<PortProcess>(
        QStringList{QStringLiteral("serve"), QStringLiteral("--cert"), certs.filePath(name + ".pem"),
                    QStringLiteral("--key"), certs.filePath(name + ".key"), QStringLiteral("--root"), root_.path()});
}

void HttpsTestServer::Put(const QString& relativePath, const QByteArray& content) const {
    const QString path = QDir(root_.path()).filePath(relativePath);
    // QFile creates no folders: for "Zanto/ZTDL.htm" the folder "Zanto" must exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}

QString HttpsTestServer::BaseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port());
}

ConnectProxy::ConnectProxy() {
    process_ = std::make_unique<PortProcess>(
        QStringList{QStringLiteral("proxy"), QStringLiteral("--log"), dir_.filePath(QStringLiteral("proxy.log"))});
}

QString ConnectProxy::Log() const {
    QFile file(dir_.filePath(QStringLiteral("proxy.log")));
    // An empty string also stands for a log that cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace zanto::update::testing
