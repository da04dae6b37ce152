// The labels of dialogs laid out by Qt's layouts: a framed value field named after its
// control id, and a wrapped note.
#pragma once

#include <QString>

class QLabel;

namespace zanto::widgets {

// A framed, selectable text named "control<id>" (tests and the accessibility bus find it).
// Tab reaches it, and `label` names it for a screen reader.
QLabel* ValueField(const QString& text, int controlId, QLabel* label);

// A static text that wraps at the dialog's width.
QLabel* WrappedNote(const QString& text);

} // namespace zanto::widgets
