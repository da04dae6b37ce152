// Modal questions to the user as the logic of every folder asks them: a text, a caption
// and the buttons to answer with. The windows answer them, tests script the answers.
#pragma once

#include <QString>

namespace zanto {

enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual PromptAnswer Ask(const QString& text, const QString& caption,
                             PromptButtons buttons = PromptButtons::Ok) = 0;
};

} // namespace zanto
