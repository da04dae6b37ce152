/*
 * Runs DownloadFile under a window-modal progress dialog that lives on the stack of the call. The
 * client's progress signal drives the label and the bar, and the dialog's canceled signal goes
 * back to the client's Cancel. Failure messages pass through a wrapper that closes the dialog
 * first; otherwise it is closed when DownloadFile returns.
 */
#include "update/ui/download_progress.h"

#include "platform/https_client.h"
#include "update/version_check.h"

#include <QLocale>
#include <QProgressDialog>

namespace zanto::update::ui {

namespace {

// The bar counts in thousandths, so that lengths beyond the range of int fit.
constexpr int kBarSteps = 1000;

QString ProgressText(qint64 received, qint64 total) {
    const QLocale locale = QLocale::c();
    // Zero and negative totals both mean an unknown length; the dialog starts with -1 to get the
    // short text.
    if (total > 0) {
        return QStringLiteral("ダウンロード中 %1 / %2 バイト").arg(locale.toString(received), locale.toString(total));
    }
    return QStringLiteral("ダウンロード中 %1 バイト").arg(locale.toString(received));
}

// Closes the progress dialog before a failure is told.
class ClosingPrompt final : public UserPrompt {
public:
    ClosingPrompt(QProgressDialog& progress, UserPrompt& prompt) : progress_(progress), prompt_(prompt) {}
    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override {
        progress_.close();
        return prompt_.Ask(text, caption, buttons);
    }

private:
    QProgressDialog& progress_;
    UserPrompt& prompt_;
};

} // namespace

bool DownloadWithProgress(QWidget* parent, platform::HttpsClient& client, const QUrl& url, const QString& path,
                          UserPrompt& prompt) {
    QProgressDialog progress(ProgressText(0, -1), QStringLiteral("ｷｬﾝｾﾙ"), 0, kBarSteps, parent);
    progress.setObjectName(QStringLiteral("downloadProgress"));
    progress.setWindowTitle(QStringLiteral("ダウンロード"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Without these two settings Qt would reset and hide the dialog as soon as the bar reached its
    // maximum, while the file is still to be finished.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &client, &platform::HttpsClient::Cancel);
    QObject::connect(&client, &platform::HttpsClient::progress, &progress, [&progress](qint64 received, qint64 total) {
        progress.setLabelText(ProgressText(received, total));
        if (total > 0) {
            // Multiplying first, in 64 bits, keeps the fraction: 524288 of 2097152 bytes gives
            // step 250, where dividing first would give 0.
            progress.setValue(static_cast<int>(received * kBarSteps / total));
        } else {
            progress.setMaximum(0); // length unknown: a busy bar
        }
    });
    ClosingPrompt closingPrompt(progress, prompt);
    const bool stored = DownloadFile(client, url, path, closingPrompt);
    progress.close();
    return stored;
}

} // namespace zanto::update::ui
