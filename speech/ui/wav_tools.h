// The main view's three voice-file commands: path search (157), play test (158) and list
// check (159), each a modal dialog over the main view.
#pragma once

#include <QString>

class QWidget;

namespace zanto::monitor {
class MonitorSession;
}

namespace zanto::speech::ui {

class WavTools {
public:
    // The dialogs open over `owner`. `programDir` is where the path search starts when no
    // WAV directory is set.
    WavTools(monitor::MonitorSession& session, QWidget* owner, QString programDir);

    void Run(int commandId);

    // The path search: the explanation, then a file dialog; the chosen file's directory
    // becomes the WAV directory and is scanned again. Cancelling changes nothing.
    void SearchPath();
    void PlayTest();
    // Scans the WAV directory again and shows what it holds now.
    void ListCheck();

private:
    monitor::MonitorSession& session_;
    QWidget* owner_;
    QString programDir_;
};

} // namespace zanto::speech::ui
