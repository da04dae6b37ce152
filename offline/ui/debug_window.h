// The debug window: the program's debug log in a multi-line edit, refreshed on request,
// saved as a text file from its menu.
#pragma once

#include "offline/debug_log.h"
#include "offline/ui/offline_notifications.h"

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace zanto::offline::ui {

class CDebug : public QWidget {
    Q_OBJECT
public:
    // Opens at the screen's top-left corner, 550 x 700; `owner` is the main view;
    // `programDir` is where the save dialog starts.
    CDebug(const DebugLog& log, OfflineNotified& notified, QString programDir, QWidget* owner);

    // Rebuilds the edit's text from the log and redraws.
    void Refresh();
    // "結果DF出力(&O)": asks for a file and writes the log into it.
    void SaveLog();
    // The close command: notifies 248, then goes away.
    void CloseByCommand();
    // Goes away without a notification.
    void CloseQuietly();

    QPlainTextEdit* edit() const { return edit_; }
    std::int32_t textLimit() const { return textLimit_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const DebugLog& log_;
    OfflineNotified& notified_;
    QString programDir_;
    QPlainTextEdit* edit_ = nullptr;
    std::int32_t textLimit_ = 0;
    bool closing_ = false;
};

} // namespace zanto::offline::ui
