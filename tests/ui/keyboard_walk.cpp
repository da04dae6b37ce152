/*
 * Drives a window by Tab and reads what its controls are called, so a test can set the order met
 * against the controls expected. TabWalk shows the window and records the order; TabStops inspects
 * the widget tree without moving the focus. SpokenLabels takes either list and passes its widgets
 * through SpokenLabel, one text per widget.
 */
#include "keyboard_walk.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace zanto::testing {

std::vector<QWidget*> TabWalk(QWidget& window) {
    window.show();
    window.activateWindow();
    std::vector<QWidget*> focused;
    if (!QTest::qWaitForWindowActive(&window) ||
        !QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000)) {
        return focused;
    }
    QWidget* first = QApplication::focusWidget();
    focused.push_back(first);
    // The cap ends a walk whose focus circles without meeting `first` again; the result then holds
    // 101 widgets.
    for (int steps = 0; steps < 100; ++steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first || now == nullptr) {
            break;
        }
        focused.push_back(now);
    }
    return focused;
}

std::vector<QWidget*> TabStops(QWidget& window) {
    std::vector<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The window() test leaves out children that are windows of their own, the focusProxy()
        // test those that hand their focus on.
        if (widget->window() == &window && widget->isVisibleTo(&window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr) {
            stops.push_back(widget);
        }
    }
    return stops;
}

QString SpokenLabel(QWidget* widget) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    if (control == nullptr) {
        return {};
    }
    // A group box labels its members too; the label that matters is a text beside them.
    for (const auto& label : control->relations(QAccessible::Label)) {
        if (label.first->role() == QAccessible::StaticText) {
            return label.first->text(QAccessible::Name);
        }
    }
    return control->text(QAccessible::Name);
}

QStringList SpokenLabels(const std::vector<QWidget*>& widgets) {
    QStringList labels;
    for (QWidget* widget : widgets) {
        labels << SpokenLabel(widget);
    }
    return labels;
}

} // namespace zanto::testing

// Global like QString itself, since GoogleTest finds PrintTo by argument-dependent lookup.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
