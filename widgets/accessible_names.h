// What a screen reader hears of a dialog's controls beyond their names: the notes that
// explain them, and the order in which Tab reaches them.
#pragma once

#include <initializer_list>

class QLabel;
class QWidget;

namespace zanto::widgets {

// The control's description is the texts of `notes`, in their order.
void DescribeBy(QWidget* control, std::initializer_list<const QLabel*> notes);

// Tab goes from each widget to the next, in the order given.
void SetTabChain(std::initializer_list<QWidget*> widgets);

} // namespace zanto::widgets
