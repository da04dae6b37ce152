// The version check dialog: the running and the latest version, and the button that
// checks the update server and offers the newer archive for download.
#pragma once

#include "prompt/user_prompt.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zanto::update::ui {

class CVersionC : public QDialog, public UserPrompt {
    Q_OBJECT
public:
    // `programDir`: where the save dialog starts. Controls are named "control<id>" (182 the
    // running version, 183 the latest, 184 the check button).
    explicit CVersionC(QString programDir, QWidget* parent = nullptr);

    // Button 184: check, and download when a newer version exists and the user wants it.
    void CheckAndDownload();

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override;

private:
    void ShowLatest();
    QString AskSavePath();

    QString programDir_;
    QLabel* latest_ = nullptr;
    QPushButton* check_ = nullptr;
};

} // namespace zanto::update::ui
