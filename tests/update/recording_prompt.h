// A UserPrompt that records every message and gives a fixed answer.
#pragma once

#include "monitor/monitor_ports.h"

#include <QStringList>

namespace zanto::update::testing {

class RecordingPrompt final : public monitor::UserPrompt {
public:
    monitor::PromptAnswer Ask(const QString& text, const QString& caption, monitor::PromptButtons) override {
        texts << text;
        captions << caption;
        return monitor::PromptAnswer::Ok;
    }
    QStringList texts;
    QStringList captions;
};

} // namespace zanto::update::testing
