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
    if (QMenu* menu = systemMenu()) {
        // Only moving, sizing and (where allowed) closing make sense for these frames.
        for (QAction* action : menu->actions()) {
            const QString text = action->text().remove(QLatin1Char('&'));
            if (text == QStringLiteral("Close")) {
                action->setEnabled(userCanClose);
            } else if (text == QStringLiteral("Minimize") || text == QStringLiteral("Maximize") ||
                       text == QStringLiteral("Restore") || text == QStringLiteral("Stay on Top")) {
                action->setVisible(false);
            }
        }
    }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!userCanClose_ && !closeAllowed_) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace zanto::monitor::ui
