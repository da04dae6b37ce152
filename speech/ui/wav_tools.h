// The main view's three voice-file commands: path search (157), play test (158) and list
// check (159), each a modal dialog.
#pragma once

#include "monitor/settings.h"

#include <QString>

namespace zanto::monitor::ui {
class CNoSrch;
}

namespace zanto::speech::ui {

class WavTools {
public:
    // `programDir` is where the path search starts when no WAV directory is set.
    WavTools(monitor::ui::CNoSrch& view, monitor::SetteiData& settings, QString programDir);

    void Run(int commandId);

    // The path search: the explanation, then a file dialog; the chosen file's directory
    // becomes the WAV directory and is scanned again. Cancelling changes nothing.
    void SearchPath();
    void PlayTest();
    // Scans the WAV directory again and shows what it holds now.
    void ListCheck();

private:
    monitor::ui::CNoSrch& view_;
    monitor::SetteiData& settings_;
    QString programDir_;
};

} // namespace zanto::speech::ui
