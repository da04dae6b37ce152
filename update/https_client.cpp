/*
 * Fetches an https URL and hands its body piece by piece to a sink, blocking the caller in a
 * nested event loop while other events still run. Handlers connected to the reply check redirects
 * and the status, feed the sink and report progress. When one of them ends the transfer it records
 * the outcome first, and Get sorts out the final result once the loop has ended. Cancel is meant
 * to be called from inside that loop, for instance by a button.
 */
#include "update/https_client.h"

#include "program_version.h"

#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <memory>
#include <optional>

namespace zanto::update {

namespace {

constexpr int kMaxRedirects = 10;
// A server that sends nothing for this long is given up.
constexpr int kStallTimeoutMs = 30000;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// A 3xx status alone is not enough: a 304, for example, names no target and so is not taken for a
// redirect.
bool IsRedirect(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply.attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

// Trimming removes the space left over when the server sends no reason phrase, as with HTTP/2:
// "HTTP 404".
QString HttpStatusText(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QStringLiteral("HTTP %1 %2").arg(status).arg(phrase).trimmed();
}

} // namespace

HttpsClient::HttpsClient(const QString& extraCaFile, QObject* parent)
    : QObject(parent), ssl_(QSslConfiguration::defaultConfiguration()) {
    // https_proxy / no_proxy and the desktop's proxy settings.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // With this policy Qt waits at each redirect until redirectAllowed is emitted, which gives the
    // handler in Get the chance to refuse a target.
    manager_.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    if (!extraCaFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
        if (extra.isEmpty()) {
            // A constructor cannot return an error, so the problem is kept and every Get fails
            // with it before touching the network.
            setupProblem_ = QStringLiteral("CA ファイル[%1] を読み込めませんでした").arg(extraCaFile);
        } else {
            // setCaCertificates replaces the whole list, so the system's certificates have to be
            // put in again beside the extra ones.
            ssl_.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
    }
}

// The flag lets Get tell the user's cancel from a timeout, since both reach it as an aborted
// reply. Between transfers there is nothing to abort, and the next Get clears the flag.
void HttpsClient::Cancel() {
    cancelled_ = true;
    if (running_ != nullptr) {
        running_->abort();
    }
}

TransferResult HttpsClient::Get(const QUrl& url, const BodySink& sink) {
    if (!setupProblem_.isEmpty()) {
        return {TransferOutcome::OpenFailed, setupProblem_};
    }
    if (url.scheme() != QStringLiteral("https")) {
        return {TransferOutcome::OpenFailed, QStringLiteral("https のURLではありません")};
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl_);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(kStallTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Zanto/%1").arg(QLatin1String(kProgramVersionText)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    // Deleted on return, so that no transfer outlives its client.
    const std::unique_ptr<QNetworkReply> owned(manager_.get(request));
    QNetworkReply* reply = owned.get();
    running_ = reply;
    cancelled_ = false;
    bool begun = false;
    qint64 received = 0;
    std::optional<TransferResult> stopped; // set when this side ended the transfer

    // The outcome is stored before abort, because abort can emit finished at once. Only the first
    // reason is kept if a second handler stops the transfer too.
    const auto stop = [&](TransferOutcome outcome, const QString& why) {
        if (!stopped) {
            stopped = TransferResult{outcome, why};
        }
        reply->abort();
    };
    connect(reply, &QNetworkReply::redirected, this, [&](const QUrl& target) {
        if (target.scheme() == QStringLiteral("https")) {
            emit reply->redirectAllowed();
        } else {
            stop(TransferOutcome::OpenFailed,
                 QStringLiteral("https でない転送先 [%1] への転送を拒否しました").arg(target.toString()));
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        if (!begun) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (IsRedirect(*reply)) {
                // The body of a redirect answer is thrown away; it reaches neither the sink nor
                // the byte count.
                reply->readAll();
                return;
            }
            // Tested before the sink begins, so that the text of an error page is not stored as
            // the wanted content.
            if (!IsSuccess(status)) {
                stop(TransferOutcome::OpenFailed, HttpStatusText(*reply));
                return;
            }
            // Set before begin is called, so that begin runs at most once per transfer even when
            // it refuses.
            begun = true;
            if (!sink.begin()) {
                stop(TransferOutcome::SinkRefused, QString());
                return;
            }
        }
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (!sink.write(piece)) {
            stop(TransferOutcome::SinkRefused, QString());
            return;
        }
        // An answer without a length yields 0 here, so receivers must take 0 as unknown.
        emit progress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A quit sent before exec has no effect, so entering the loop for a reply that is already
    // finished would wait forever.
    if (!reply->isFinished()) {
        loop.exec();
    }
    // The handlers refer to local variables of this call and must not run once it is returning.
    disconnect(reply, nullptr, this, nullptr);
    running_ = nullptr;

    // Both our own stop and a cancel leave OperationCanceledError in the reply. They are therefore
    // settled first, which leaves only the timeout for that error below.
    if (stopped) {
        return *stopped;
    }
    if (cancelled_) {
        return {TransferOutcome::Cancelled, QString()};
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        if (status != 0 && !IsSuccess(status)) {
            return {TransferOutcome::OpenFailed, HttpStatusText(*reply)};
        }
        // Without a cancel, an operation cancelled by the network layer is the stall timeout.
        const QString why = reply->error() == QNetworkReply::OperationCanceledError
                                ? QStringLiteral("%1 秒間応答がありません").arg(kStallTimeoutMs / 1000)
                                : reply->errorString();
        return {begun ? TransferOutcome::Broken : TransferOutcome::OpenFailed, why};
    }
    if (!IsSuccess(status)) {
        return {TransferOutcome::OpenFailed, HttpStatusText(*reply)};
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Catches a body that ended early without a network error: 600 bytes of an announced 1000 give
    // Broken. Without an announced length there is nothing to compare.
    if (length.isValid() && length.toLongLong() != received) {
        return {TransferOutcome::Broken,
                QStringLiteral("%1 バイト中 %2 バイトで切れました").arg(length.toLongLong()).arg(received)};
    }
    // An empty body triggers no readyRead, so the sink is begun here; a file sink then still
    // creates its empty file.
    if (!begun && !sink.begin()) {
        return {TransferOutcome::SinkRefused, QString()};
    }
    return {TransferOutcome::Done, QString()};
}

} // namespace zanto::update
