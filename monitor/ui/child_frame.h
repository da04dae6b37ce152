// A child window of the main window: no minimise or maximise box, a title set by the
// program, and (for the main view) no way for the user to close it.
#pragma once

#include <QMdiSubWindow>

namespace zanto::monitor::ui {

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(QWidget* view, bool userCanClose, QWidget* parent = nullptr);

    bool userCanClose() const { return userCanClose_; }
    // Lets the program close a frame the user cannot (the program's own end).
    void allowClose() { closeAllowed_ = true; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool userCanClose_;
    bool closeAllowed_ = false;
};

} // namespace zanto::monitor::ui
