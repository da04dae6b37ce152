/*
 * Fetches the version page into memory and the archive into a file, both through HttpsClient::Get
 * with a sink of two functions, one that begins and one that takes each piece. Failures come back
 * as a TransferOutcome and are turned into messages for the given prompt here, so callers need
 * only look at the return value. The last version found is kept in a variable shared by the whole
 * program, which the caller sets.
 */
#include "update/version_check.h"

#include "update/version_page.h"

#include <QSaveFile>

namespace zanto::update {

using platform::HttpsClient;
using platform::TransferOutcome;
using platform::TransferResult;

namespace {

// Has no lock, so it is to be read and set from one thread.
double latestVersion = 0;

QString Caption() {
    return QString::fromUtf8(kVersionCheckCaption);
}

QString OpenFailure(const QUrl& url, const QString& reason) {
    QString text = QStringLiteral("URL[%1] のオープンに失敗しました").arg(url.toString());
    // A refusal without a reason gives only the first line, with no empty line after it.
    if (!reason.isEmpty()) {
        text += QStringLiteral("\n") + reason;
    }
    return text;
}

} // namespace

double LatestVersion() {
    return latestVersion;
}

void SetLatestVersion(double version) {
    latestVersion = version;
}

double FetchLatestVersion(HttpsClient& client, const QUrl& url, UserPrompt& prompt) {
    QByteArray page;
    const TransferResult result = client.Get(url,
                                             {[] { return true; },
                                              [&page](const QByteArray& piece) {
                                                  page += piece;
                                                  return true;
                                              }},
                                             {kMaxVersionPageBytes, false});
    // A page that arrived only in part is dropped too, so no version is read from an incomplete
    // text.
    if (result.outcome != TransferOutcome::Done) {
        prompt.Ask(OpenFailure(url, result.reason), Caption());
        return 0;
    }
    return LatestVersionInPage(page);
}

bool DownloadFile(HttpsClient& client, const QUrl& url, const QString& path, UserPrompt& prompt) {
    // Written beside the target and moved over it at the end: an unfinished download never
    // replaces a file, and its own piece is removed.
    QSaveFile file(path);
    bool writeFailed = false;
    // The file is opened only when the client begins the sink, so a failure before that point
    // creates nothing on disk.
    const TransferResult result = client.Get(url,
                                             {[&file] { return file.open(QIODevice::WriteOnly); },
                                              [&](const QByteArray& piece) {
                                                  // A short write, as on a full disk, counts as a
                                                  // failure. Returning false ends the transfer, and
                                                  // the flag tells this case from a failed open, since
                                                  // both arrive as SinkRefused.
                                                  writeFailed = file.write(piece) != piece.size();
                                                  return !writeFailed;
                                              }},
                                             {kMaxArchiveBytes, true});
    QString message;
    switch (result.outcome) {
    case TransferOutcome::Done:
        // Only commit puts the new file in place, and it can still fail after a complete transfer;
        // the case then goes on to the common failure path.
        if (file.commit()) {
            return true;
        }
        message = QStringLiteral("書込みファイル[%1] への書込みに失敗しました").arg(path);
        break;
    case TransferOutcome::OpenFailed:
        message = OpenFailure(url, result.reason);
        break;
    case TransferOutcome::Broken:
        message = QStringLiteral("URL[%1] からのダウンロードが途中で切れました").arg(url.toString()) +
                  QStringLiteral("\n") + result.reason;
        break;
    case TransferOutcome::TooLarge:
    case TransferOutcome::NoLength:
        message = QStringLiteral("URL[%1] からのダウンロードを中止しました").arg(url.toString()) +
                  QStringLiteral("\n") + result.reason;
        break;
    case TransferOutcome::Cancelled:
        message = QStringLiteral("ユーザー指示でＤＬを中断しました");
        break;
    case TransferOutcome::SinkRefused:
        message = writeFailed ? QStringLiteral("書込みファイル[%1] への書込みに失敗しました").arg(path)
                              : QStringLiteral("書込みファイル[%1] のオープンに失敗しました").arg(path);
        break;
    }
    // The temporary file is discarded before the message is shown, so it does not lie around while
    // the user reads.
    file.cancelWriting();
    prompt.Ask(message, Caption());
    return false;
}

} // namespace zanto::update
