/*
 * Builds labels without a parent, so the caller must place them in a layout or otherwise own them.
 */
#include "widgets/dialog_labels.h"

#include <QLabel>

namespace zanto::widgets {

QLabel* ValueField(const QString& text, int controlId, QLabel* label) {
    auto* field = new QLabel(text);
    field->setObjectName(QStringLiteral("control%1").arg(controlId));
    field->setFrameShape(QFrame::StyledPanel);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Comes after the interaction flags, which set a click-only focus policy of their own.
    field->setFocusPolicy(Qt::StrongFocus);
    label->setBuddy(field);
    return field;
}

QLabel* WrappedNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    return note;
}

} // namespace zanto::widgets
