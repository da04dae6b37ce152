/*
 * Passes explanatory notes and a tab order on to Qt's accessible description and focus chain.
 */
#include "widgets/accessible_names.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zanto::widgets {

void DescribeBy(QWidget* control, std::initializer_list<const QLabel*> notes) {
    QStringList texts;
    for (const QLabel* note : notes) {
        texts << note->text();
    }
    control->setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        // The first widget has no predecessor, so three widgets make two links and an empty list
        // makes none.
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

} // namespace zanto::widgets
