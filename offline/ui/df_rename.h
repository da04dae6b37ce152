// The rename dialog of the data-file search: one edit with the file name, "更新" and "ｷｬﾝｾﾙ".
#pragma once

#include <QDialog>

class QLineEdit;

namespace zanto::offline::ui {

class CDFRename : public QDialog {
    Q_OBJECT
public:
    CDFRename(const QString& name, QWidget* parent);
    QString name() const;

    // "更新": refuses an empty or unusable name and stays open, else accepts.
    void Update();

private:
    QLineEdit* edit_ = nullptr;
};

} // namespace zanto::offline::ui
