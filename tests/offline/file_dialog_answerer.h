// Answers the next Qt file dialogs of the process: records where each one started and
// what it proposed, then accepts it with a chosen path or cancels it.
#pragma once

#include <QString>
#include <QTimer>
#include <vector>

namespace zanto::testing {

struct SeenFileDialog {
    QString title;
    QString directory;
    QStringList proposed; // the selected files as the dialog opened
};

class FileDialogAnswerer {
public:
    // An empty answer cancels the dialog.
    explicit FileDialogAnswerer(QString answer);
    void setAnswer(const QString& answer) { answer_ = answer; }
    const std::vector<SeenFileDialog>& seen() const { return seen_; }

private:
    QString answer_;
    std::vector<SeenFileDialog> seen_;
    QTimer timer_;
};

} // namespace zanto::testing
