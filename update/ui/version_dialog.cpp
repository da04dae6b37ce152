/*
 * Shows the running and the latest known version and leads the user through check, question, save
 * path and download. CheckAndDownload does this in one pass, staying inside the client's calls
 * while the network works. The dialog is itself the UserPrompt handed to the fetch and the
 * download, so their messages appear above it. The version found is stored program-wide, outside
 * the dialog, so a dialog opened later shows the last result.
 */
#include "update/ui/version_dialog.h"

#include "platform/https_client.h"
#include "program_version.h"
#include "update/ui/download_progress.h"
#include "update/update_server.h"
#include "update/version_check.h"
#include "widgets/dialog_labels.h"
#include "widgets/heading_bar.h"
#include "widgets/message_box.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zanto::update::ui {

namespace {

const QColor kTitleBand(0, 64, 64);

// Two decimals with a minimum width of four: 1.5 becomes "1.50", and 12.25 keeps its five
// characters.
QString FormatVersion(double version) {
    return QStringLiteral("%1").arg(version, 4, 'f', 2);
}

} // namespace

CVersionC::CVersionC(QString programDir, QWidget* parent) : QDialog(parent), programDir_(std::move(programDir)) {
    setWindowTitle(QStringLiteral("バージョンチェック"));
    auto* currentLabel = new QLabel(QStringLiteral("現バージョン"));
    auto* latestLabel = new QLabel(QStringLiteral("最新バージョン"));
    // Has to exist before ShowLatest, which writes into it.
    latest_ = widgets::ValueField(QString(), 183, latestLabel);
    ShowLatest();
    auto* grid = new QGridLayout;
    grid->addWidget(currentLabel, 0, 0);
    grid->addWidget(widgets::ValueField(FormatVersion(kProgramVersion), 182, currentLabel), 0, 1);
    grid->addWidget(latestLabel, 1, 0);
    grid->addWidget(latest_, 1, 1);

    check_ = new QPushButton(QStringLiteral("チェック＆ＤＬ実行"));
    check_->setObjectName(QStringLiteral("control184"));
    connect(check_, &QPushButton::clicked, this, &CVersionC::CheckAndDownload);
    auto* note =
        new QLabel(QStringLiteral("当社URLにアクセスしてチェックします。最新版があればzipファイルをダウンロードしま"
                                  "す。ネットにアクセスできないPCではご利用いただけません。"));
    note->setWordWrap(true);
    check_->setAccessibleDescription(note->text());
    auto* ok = new QPushButton(QStringLiteral("OK"));
    // Makes Enter close the dialog instead of starting a check, unless another button has the
    // focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new widgets::HeadingBar(QStringLiteral("最新バージョンのチェックとダウンロード"), kTitleBand));
    layout->addLayout(grid);
    layout->addWidget(check_);
    layout->addWidget(note);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Zero stands for no known version and is shown as unchecked. This also happens after a failed
// check, because FetchLatestVersion then returns 0.
void CVersionC::ShowLatest() {
    latest_->setText(LatestVersion() == 0 ? QStringLiteral("未Chk") : FormatVersion(LatestVersion()));
}

PromptAnswer CVersionC::Ask(const QString& text, const QString& caption, PromptButtons buttons) {
    return widgets::ShowMessage(this, text, caption, buttons);
}

void CVersionC::CheckAndDownload() {
    const QString caption = QString::fromUtf8(kVersionCheckCaption);
    const UpdateServer server = ReadUpdateServer();
    // Settled before the button is switched off, so this early return leaves it usable.
    if (const QString problem = UpdateServerProblem(server); !problem.isEmpty()) {
        Ask(problem, caption, PromptButtons::Ok);
        return;
    }
    // The button stays off while the network works, so a second check cannot start inside
    // the first one.
    check_->setEnabled(false);
    platform::HttpsClient client(server.caFile);
    // The result is stored even when it is 0, so a failed check replaces a version found earlier.
    // If the page could not be fetched, the reason has already been shown through this dialog's
    // Ask, and the general message below follows it.
    SetLatestVersion(FetchLatestVersion(client, ServerUrl(server, kVersionPagePath), *this));
    ShowLatest();
    if (LatestVersion() == 0) {
        Ask(QStringLiteral("最新バージョンの確認ができませんでした"), caption, PromptButtons::Ok);
    } else if (LatestVersion() <= kProgramVersion) {
        // An equal version counts as up to date, and so does a running version newer than the
        // published one.
        Ask(QStringLiteral("現在のソフトは最新バージョンです。"), caption, PromptButtons::Ok);
    } else if (Ask(QStringLiteral("最新バージョンのZipファイルがあります、ダウンロードしますか？"), caption,
                   PromptButtons::YesNo) == PromptAnswer::Yes) {
        const QString path = AskSavePath();
        // An empty path means that the save dialog was dismissed, which is treated like a
        // cancelled download. When the download itself fails nothing is added here, since
        // DownloadFile has already told the user.
        if (path.isEmpty()) {
            Ask(QStringLiteral("ユーザー指示でＤＬを中断しました"), caption, PromptButtons::Ok);
        } else if (DownloadWithProgress(this, client, ServerUrl(server, kArchivePath), path, *this)) {
            Ask(QStringLiteral("最新バージョンのZipファイルを\n[%1]\nに格納しました。").arg(path), caption,
                PromptButtons::Ok);
        }
    }
    // Every branch above must run on to this line; a return placed between would leave the button
    // off for the rest of the dialog's life.
    check_->setEnabled(true);
}

QString CVersionC::AskSavePath() {
    QFileDialog dialog(this, QStringLiteral("最新Zipファイルをダウンロードして保存"), programDir_);
    dialog.setObjectName(QStringLiteral("zipSaveDialog"));
    // Chosen before the settings that follow, as Qt asks for options that decide which kind of
    // dialog is used.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("ZIP (*.zip)"));
    // Added only when the typed name has no suffix: "backup" becomes "backup.ZIP".
    dialog.setDefaultSuffix(QStringLiteral("ZIP"));
    dialog.selectFile(QStringLiteral("Zanto.zip"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

} // namespace zanto::update::ui
