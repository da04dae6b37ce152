/*
 * Builds a modal box on the stack, runs it and maps Qt's result to the caller's answer. The button
 * set decides both which buttons are added and what closing the box means.
 */
#include "widgets/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace zanto::widgets {

PromptAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption, PromptButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("zantoMessageBox"));
    switch (buttons) {
    case PromptButtons::Ok:
        // The standard button keeps its id for the switch on exec() below, while its text is fixed
        // here instead of coming from Qt's translations.
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.addButton(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        // Reached by Cancel, or by a result that names no button above; a box with just OK still
        // answers Ok.
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
}

} // namespace zanto::widgets
