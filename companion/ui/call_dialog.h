// ZantoCall's main window: shows the state of the companion session's channel and poll, and
// passes the close request and Zanto's wake on to it. In Hidden mode the window exists
// (Zanto finds it by its title) but is never shown.
#pragma once

#include "companion/companion_session.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zanto::companion {

inline constexpr const char* kCallWindowTitle = "Zanto－数字読上げソフト";

class CallDialog : public QWidget {
    Q_OBJECT
public:
    // Creates the window and starts `session` as it (which must outlive the window).
    explicit CallDialog(CompanionSession& session);
    ~CallDialog() override;

    // Shows the window unless the mode is Hidden.
    void Open();
    // Transfers the channel's state into the value controls (nothing in Hidden mode).
    void RefreshTexts();

    void setVisible(bool visible) override;

signals:
    void finished(); // the close completed: the program ends

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void BuildControls();
    QLabel* AddValue(const char* name);

    CompanionSession& session_;
    CallMode mode_;
    QLabel* onMonitF_ = nullptr;
    QLabel* wrCnt_ = nullptr;
    QLabel* pntWr_ = nullptr;
    QLabel* pntRd_ = nullptr;
    QLabel* stbyF_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* newestRdF_ = nullptr;
    QLabel* lastSpoken_ = nullptr;
    QLabel* tickCount_ = nullptr;
    QPlainTextEdit* errMsg_ = nullptr;
    QLabel* errCnt_ = nullptr;
};

} // namespace zanto::companion
