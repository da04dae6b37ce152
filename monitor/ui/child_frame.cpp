#include "monitor/ui/child_frame.h"

#include "monitor/ui/toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace zanto::monitor::ui {

CChildFrame::CChildFrame(QWidget* view, bool userCanClose, QWidget* parent)
    : QMdiSubWindow(parent), userCanClose_(userCanClose) {
    // A frame the user cannot close has no close button, and so no system menu either.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (userCanClose) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setWindowIcon(ProgramIcon());
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (userCanClose) {
        // The framework's own menu offers states these frames never take, in whatever
        // language its translation says: ours holds only the way out, in Japanese.
        auto* menu = new QMenu(this);
        QAction* closeAction = menu->addAction(QStringLiteral("閉じる(&C)"), this, &QWidget::close);
        closeAction->setObjectName(QStringLiteral("closeFrame"));
        setSystemMenu(menu);
    }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!userCanClose_ && !closeAllowed_) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

} // namespace zanto::monitor::ui
