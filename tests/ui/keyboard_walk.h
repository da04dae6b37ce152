// A dialog as keyboard and screen-reader users meet it: where Tab goes, and what each
// focused control is called.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

class QWidget;

namespace zanto::testing {

// Shows `window`, makes it active and presses Tab from its first focus until the focus
// comes back round; returns the widgets focused, starting with the first.
std::vector<QWidget*> TabWalk(QWidget& window);

// The widgets inside `window` that Tab should reach: shown, enabled, taking Tab focus.
std::vector<QWidget*> TabStops(QWidget& window);

// What a screen reader says a widget is: the label that labels it, else its own name.
QString SpokenLabel(QWidget* widget);

// The spoken labels of `widgets`, in order.
QStringList SpokenLabels(const std::vector<QWidget*>& widgets);

} // namespace zanto::testing

// Readable texts in GoogleTest's messages.
void PrintTo(const QString& text, std::ostream* out);
