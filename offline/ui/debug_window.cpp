/*
 * Shows the debug log in a read-only edit and offers printing, saving, the dot check and closing
 * from its menu. Printing and the dot check are only passed on through the shared notification
 * object, while saving and closing are handled here. The log is held by reference and read afresh
 * by each Refresh, so the log and the notification object must outlive the window. Command, quiet
 * and window-system closing share one flag, which keeps the close notification from going out
 * twice.
 */
#include "offline/ui/debug_window.h"

#include "widgets/accessible_window.h"
#include "widgets/fonts.h"
#include "widgets/message_box.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fstream>

namespace zanto::offline::ui {

using widgets::ShowMessage;

CDebug::CDebug(const DebugLog& log, OfflineNotified& notified, QString programDir, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      log_(log), notified_(notified), programDir_(std::move(programDir)) {
    setObjectName(QStringLiteral("CDebug"));
    widgets::ExposeAsWindow(this);
    // The window deletes itself once it is closed, so it has to be created with new, and its
    // pointer must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(widgets::MakeLayoutFont(9));
    auto* menus = new QMenuBar(this);
    const struct {
        int id;
        const char* text;
    } commands[] = {{kCmdPrintLog, "印刷プログラムによる印刷(&P)"},
                    {kCmdSaveLog, "結果DF出力(&O)"},
                    {kCmdDotCheck, "数字列ドット分布チェック (&K)"},
                    {kCmdClose, "クローズ(&X)"}};
    for (const auto& command : commands) {
        QAction* action = menus->addAction(QString::fromUtf8(command.text));
        action->setData(command.id);
        // The id is captured by value, since `commands` is a local array that is gone by the time
        // an action fires.
        connect(action, &QAction::triggered, this, [this, id = command.id] {
            switch (id) {
            case kCmdPrintLog:
                notified_.notify(kNotifyPrintLog);
                break;
            case kCmdSaveLog:
                SaveLog();
                break;
            case kCmdDotCheck:
                notified_.notify(kNotifyDotCheck);
                break;
            default:
                CloseByCommand();
                break;
            }
        });
    }
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("debugText124"));
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(edit_);
    setWindowTitle(QString::fromStdString(DebugCaption(log_)));
    setGeometry(0, 0, 550, 700);
    Refresh();
    show();
}

void CDebug::Refresh() {
    // The former limit goes into the calculation of the new one, so the value carries over from
    // one refresh to the next, starting at 0.
    textLimit_ = DebugTextLimit(log_, textLimit_);
    std::string text = DebugWindowText(log_, textLimit_);
    // The log's lines end in CR LF; the edit takes a plain line feed.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A final line feed would show as an empty last line in the edit.
    if (shown.endsWith(QLatin1Char('\n'))) {
        shown.chop(1);
    }
    edit_->setPlainText(shown);
    setWindowTitle(QString::fromStdString(DebugCaption(log_)));
    update();
}

void CDebug::SaveLog() {
    QFileDialog dialog(this, QStringLiteral("Txt DF 書込みファイル指定"), programDir_,
                       QStringLiteral("txt (*.txt);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("debugSaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::string path = dialog.selectedFiles().front().toStdString();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        ShowMessage(this, QStringLiteral("指定ファイルのオープンに失敗しました"), QStringLiteral("確認"));
        return;
    }
    // Taken from the log itself, not from the edit, whose text is limited by textLimit_ and has
    // its line ends changed.
    const std::string bytes = DebugFileBytes(log_);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test brings out errors that appear only when the buffer is flushed.
    out.close();
    if (!out) {
        ShowMessage(this, QStringLiteral("指定ファイルへの書込みに失敗しました"), QStringLiteral("確認"));
        return;
    }
    ShowMessage(this, QStringLiteral("指定ファイルに書き込みました"), QStringLiteral("確認"));
    Refresh();
}

void CDebug::CloseByCommand() {
    if (closing_) {
        return;
    }
    // Set before the notification and before close(), so that closeEvent finds it set and does not
    // notify again, even if the receiver closes the window itself.
    closing_ = true;
    notified_.notify(kNotifyDebugWindowClosed);
    close();
}

// With the flag already set, closeEvent accepts without notifying. This suits an owner that is
// closing the window itself.
void CDebug::CloseQuietly() {
    closing_ = true;
    close();
}

// Reached by each way of closing. The flag is still clear only when neither close method ran, for
// instance when the window system closes the window, and then the notification is sent from here.
void CDebug::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        notified_.notify(kNotifyDebugWindowClosed);
    }
    event->accept();
}

} // namespace zanto::offline::ui
