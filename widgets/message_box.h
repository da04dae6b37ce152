// Modal message boxes with the program's own text, caption and buttons.
#pragma once

#include "prompt/user_prompt.h"

#include <QString>

class QWidget;

namespace zanto::widgets {

// Shows the box and waits for the answer; closing the box counts as Cancel / No (OK for
// a box with only OK).
PromptAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                         PromptButtons buttons = PromptButtons::Ok);

} // namespace zanto::widgets
