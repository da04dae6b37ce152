/*
 * Downloads an https URL into a caller's sink, holding the caller in a local event loop while the
 * transfer runs. Get walks the redirect chain and calls GetOnce for each hop; GetOnce passes a
 * successful body to the sink piece by piece and checks it against the limits. Other events are
 * still handled during that loop, which is how Cancel can arrive: it shares cancelled_ and
 * running_ with GetOnce.
 */
#include "platform/https_client.h"

#include "program_version.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <memory>
#include <optional>

namespace zanto::platform {

namespace {

constexpr int kMaxRedirects = 10;
constexpr qint64 kMegabyte = 1024 * 1024;
// A server that sends nothing for this long is given up.
constexpr int kStallTimeoutMs = 30000;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// A 3xx answer without a target, such as 304, does not count and ends as a failed open.
bool IsRedirect(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply.attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

QString HttpStatusText(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // HTTP/2 sends no reason phrase; trimming then leaves "HTTP 404" without a trailing space.
    return QStringLiteral("HTTP %1 %2").arg(status).arg(phrase).trimmed();
}

} // namespace

HttpsClient::HttpsClient(const QString& extraCaFile, QObject* parent)
    : QObject(parent), ssl_(QSslConfiguration::defaultConfiguration()) {
    if (!extraCaFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
        if (extra.isEmpty()) {
            // A constructor cannot return a result, so the problem is kept and each Get fails with
            // it.
            setupProblem_ = QStringLiteral("CA ファイル[%1] を読み込めませんでした").arg(extraCaFile);
        } else {
            // setCaCertificates replaces the whole list, so the system's certificates have to be
            // put in again beside the extra ones.
            ssl_.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
    }
}

void HttpsClient::Cancel() {
    // The flag outlives the abort, so GetOnce can tell a cancel from a stall: both end with the
    // same network error.
    cancelled_ = true;
    if (running_ != nullptr) {
        running_->abort();
    }
}

TransferResult HttpsClient::Get(const QUrl& url, const BodySink& sink, const BodyLimits& limits) {
    if (!setupProblem_.isEmpty()) {
        return {TransferOutcome::OpenFailed, setupProblem_};
    }
    if (url.scheme() != QStringLiteral("https")) {
        return {TransferOutcome::OpenFailed, QStringLiteral("https のURLではありません")};
    }
    // A Cancel made before this point is forgotten; it applies only to a Get that is already
    // running.
    cancelled_ = false;
    // Each redirect is a request of its own: Qt 6.4's own following turns a chain of two
    // or more into an answer "HTTP 100".
    QUrl target = url;
    for (int redirects = 0;; ++redirects) {
        QUrl next;
        const TransferResult result = GetOnce(target, sink, limits, &next);
        // Only a redirect fills next, so an empty one means that the result is final.
        if (next.isEmpty()) {
            return result;
        }
        // Checked at every hop, since the test on the first URL says nothing about where a server
        // sends us next.
        if (next.scheme() != QStringLiteral("https")) {
            return {TransferOutcome::OpenFailed,
                    QStringLiteral("https でない転送先 [%1] への転送を拒否しました").arg(next.toString())};
        }
        // The count is of redirects already followed: ten are followed, and an eleventh is
        // refused.
        if (redirects == kMaxRedirects) {
            return {TransferOutcome::OpenFailed, QStringLiteral("転送が %1 回を超えました").arg(kMaxRedirects)};
        }
        target = next;
    }
}

TransferResult HttpsClient::GetOnce(const QUrl& url, const BodySink& sink, const BodyLimits& limits, QUrl* redirect) {
    if (cancelled_) {
        return {TransferOutcome::Cancelled, QString()};
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kStallTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Zanto/%1").arg(QLatin1String(kProgramVersionText)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The body as the server sends it: Qt drops the announced length of a body it unpacks.
    request.setRawHeader("Accept-Encoding", "identity");

    // Deleted on return, so that no transfer outlives its client.
    const std::unique_ptr<QNetworkReply> owned(manager_.get(request));
    QNetworkReply* reply = owned.get();
    running_ = reply;
    bool begun = false;
    qint64 received = 0;
    std::optional<TransferResult> stopped; // set when this side ended the transfer

    const auto stop = [&](TransferOutcome outcome, const QString& why) {
        // The first reason wins and is stored before abort(), whose own cancellation error would
        // otherwise be reported as a stall.
        if (!stopped) {
            stopped = TransferResult{outcome, why};
        }
        reply->abort();
    };
    const auto tooLarge = [&] {
        stop(TransferOutcome::TooLarge, QStringLiteral("%1 MB を超えています").arg(limits.maxBytes / kMegabyte));
    };
    // The body of a successful response starts, once: false when it is refused.
    const auto begin = [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() && limits.lengthRequired) {
            stop(TransferOutcome::NoLength,
                 QStringLiteral("サーバーが長さ (Content-Length) を知らせないため、全部届いたかを確かめられません"));
            return false;
        }
        // An announced length over the limit is refused before the sink is touched. Without an
        // announcement, the running count in the readyRead handler enforces the limit.
        if (length.isValid() && length.toLongLong() > limits.maxBytes) {
            tooLarge();
            return false;
        }
        // Set before the sink is asked, so that sink.begin() runs at most once per request.
        begun = true;
        if (!sink.begin()) {
            stop(TransferOutcome::SinkRefused, QString());
            return false;
        }
        return true;
    };
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        if (!begun) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (IsRedirect(*reply)) {
                // A redirect's own body is thrown away and never reaches the sink; the target is
                // taken up after the loop.
                reply->readAll();
                return;
            }
            if (!IsSuccess(status)) {
                stop(TransferOutcome::OpenFailed, HttpStatusText(*reply));
                return;
            }
            if (!begin()) {
                return;
            }
        }
        const QByteArray piece = reply->readAll();
        received += piece.size();
        // Tested before writing, so the sink never holds more than the limit: with a limit of 10
        // bytes, pieces of 6 and 5 leave it with 6.
        if (received > limits.maxBytes) {
            tooLarge();
            return;
        }
        if (!sink.write(piece)) {
            stop(TransferOutcome::SinkRefused, QString());
            return;
        }
        // The total is 0 when the server announced no length.
        emit progress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply has already finished, its signal will not come again and the loop would wait
    // forever.
    if (!reply->isFinished()) {
        loop.exec();
    }
    // The handler refers to locals of this call, while the reply, declared before them, is
    // destroyed after them; no late signal may reach it.
    disconnect(reply, nullptr, this, nullptr);
    running_ = nullptr;

    // The order matters: stopping and cancelling both abort the reply, so their causes are looked
    // at before the network error they produce.
    if (stopped) {
        return *stopped;
    }
    if (cancelled_) {
        return {TransferOutcome::Cancelled, QString()};
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        // Qt also reports an HTTP failure such as 404 as a network error; the status line says
        // more than its error text.
        if (status != 0 && !IsSuccess(status)) {
            return {TransferOutcome::OpenFailed, HttpStatusText(*reply)};
        }
        // Without a cancel, an operation cancelled by the network layer is the stall timeout.
        const QString why = reply->error() == QNetworkReply::OperationCanceledError
                                ? QStringLiteral("%1 秒間応答がありません").arg(kStallTimeoutMs / 1000)
                                : reply->errorString();
        // Broken tells the caller that the body had begun, so the sink may hold part of it.
        return {begun ? TransferOutcome::Broken : TransferOutcome::OpenFailed, why};
    }
    // A relative target is resolved against this hop's URL. Get goes by the filled *redirect and
    // ignores the result returned with it.
    if (IsRedirect(*reply)) {
        *redirect = url.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        return {};
    }
    if (!IsSuccess(status)) {
        return {TransferOutcome::OpenFailed, HttpStatusText(*reply)};
    }
    // An empty body triggers no readyRead, so the sink is begun here. A false begin() has always
    // set stopped, which makes the dereference valid.
    if (!begun && !begin()) {
        return *stopped;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A connection can close early without an error: 100 bytes announced and 60 received is
    // Broken, not Done.
    if (length.isValid() && length.toLongLong() != received) {
        return {TransferOutcome::Broken,
                QStringLiteral("%1 バイト中 %2 バイトで切れました").arg(length.toLongLong()).arg(received)};
    }
    return {TransferOutcome::Done, QString()};
}

} // namespace zanto::platform
