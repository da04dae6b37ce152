/*
 * Assembles a small modal box on the stack and runs it, so the call returns once the user has
 * dismissed it.
 */
#include "companion/ui/about_dialog.h"

#include "companion/ui/call_icon.h"
#include "program_version.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zanto::companion {

void ShowAboutBox(QWidget* parent) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("バージョン情報 ZantoCall"));
    auto* icon = new QLabel;
    icon->setPixmap(CallIcon().pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("ZantoCall Version %1").arg(QLatin1String(zanto::kProgramVersionText)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(name, 1);
    // The labels and buttons were made without a parent; through this layout they become children
    // of the box and are deleted with it.
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
}

} // namespace zanto::companion
