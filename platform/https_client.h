// HTTPS GETs: certificate verification always on (the system's CAs plus an optional extra
// bundle), the proxy of the process (UseSystemProxy), up to 10 redirects followed only to
// https, a cap on the body's size. A transfer runs with the event loop going, so windows
// stay responsive meanwhile.
#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

namespace zanto::platform {

enum class TransferOutcome {
    Done,
    OpenFailed,  // no response: refused, unreachable, certificate, HTTP error status, bad redirect
    Broken,      // the response began, then the connection failed before its end
    Cancelled,   // Cancel() was called
    SinkRefused, // the receiver could not take the body (file not created or not written)
    TooLarge,    // the body is, or is announced as, longer than allowed
    NoLength,    // the length was required and the server did not announce it
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::OpenFailed;
    QString reason; // why, when not Done
};

// Where a response body goes. `begin` is called once when a successful response starts;
// `write` for every piece after it. Either returns false to end the transfer.
struct BodySink {
    std::function<bool()> begin;
    std::function<bool(const QByteArray& piece)> write;
};

// What a body may be. Qt takes a body without Content-Length as complete when the
// connection ends, whether the server closed it cleanly or it was cut: only an announced
// length, matched, proves that all of it arrived.
struct BodyLimits {
    qint64 maxBytes = 0;
    bool lengthRequired = false;
};

class HttpsClient : public QObject {
    Q_OBJECT
public:
    // `extraCaFile`: PEM certificates trusted besides the system's (empty for none).
    explicit HttpsClient(const QString& extraCaFile = QString(), QObject* parent = nullptr);

    // Empty when the client can be used; otherwise why not (the extra CA file is unreadable).
    QString SetupProblem() const { return setupProblem_; }

    // GETs `url` to its end while the event loop runs; the sink sees only the body of the
    // final response, never that of a redirect.
    TransferResult Get(const QUrl& url, const BodySink& sink, const BodyLimits& limits);

    // Ends the running transfer as cancelled.
    void Cancel();

signals:
    // Bytes received so far and the announced length (-1 when unknown).
    void progress(qint64 received, qint64 total);

private:
    // One request; `redirect` is set when the response sends the transfer elsewhere.
    TransferResult GetOnce(const QUrl& url, const BodySink& sink, const BodyLimits& limits, QUrl* redirect);

    QNetworkAccessManager manager_;
    QSslConfiguration ssl_;
    QString setupProblem_;
    QNetworkReply* running_ = nullptr;
    bool cancelled_ = false;
};

} // namespace zanto::platform
