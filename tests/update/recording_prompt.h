// A UserPrompt that records every message and gives a fixed answer.
#pragma once

#include "prompt/user_prompt.h"

#include <QStringList>

namespace zanto::update::testing {

class RecordingPrompt final : public UserPrompt {
public:
    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons) override {
        texts << text;
        captions << caption;
        return PromptAnswer::Ok;
    }
    QStringList texts;
    QStringList captions;
};

} // namespace zanto::update::testing
