/*
 * Asks for a new file name, starting from the current one, and accepts only a name that passes the
 * plain-name check. The rename itself and the check against existing files are left to the caller,
 * which reads name() after exec() has returned Accepted.
 */
#include "offline/ui/df_rename.h"

#include "offline/df_list.h"
#include "widgets/message_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zanto::offline::ui {

CDFRename::CDFRename(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDFRename"));
    setWindowTitle(QStringLiteral("ファイル名変更"));
    edit_ = new QLineEdit(name, this);
    edit_->setObjectName(QStringLiteral("renameEdit122"));
    edit_->setMinimumWidth(320);
    auto* update = new QPushButton(QStringLiteral("更新"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    update->setDefault(true);
    connect(update, &QPushButton::clicked, this, &CDFRename::Update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("ファイル名"), this);
    label->setBuddy(edit_);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edit_, 0, 1, 1, 3);
    layout->addWidget(update, 1, 2);
    layout->addWidget(cancel, 1, 3);
}

QString CDFRename::name() const {
    return edit_->text();
}

// A refusal returns before accept(), so the dialog stays open with the typed text still in the
// edit. Cancelling goes straight to reject() and skips the check.
void CDFRename::Update() {
    if (auto refused = RenameNameRefusal(name().toStdString())) {
        widgets::ShowMessage(this, QString::fromStdString(refused->text), QString::fromStdString(refused->caption));
        return;
    }
    accept();
}

} // namespace zanto::offline::ui
