// ZantoCall's main window: attaches to the speech channel, runs the poll loop and shows
// the channel's state. In Hidden mode the window exists (Zanto finds it by its title) but
// is never shown.
#pragma once

#include "companion/call_mode.h"
#include "companion/call_poller.h"
#include "platform/wav_player.h"
#include "speech/companion_voice_player.h"
#include "speech/speech_channel.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zanto::companion {

inline constexpr const char* kCallWindowTitle = "Zanto－数字読上げソフト";

class CallDialog : public QWidget {
    Q_OBJECT
public:
    // Creates the window, attaches to the channel and starts polling (not in Standalone).
    explicit CallDialog(CallMode mode);
    ~CallDialog() override;

    // Shows the window unless the mode is Hidden.
    void Open();
    // Transfers the channel's state into the value controls (nothing in Hidden mode).
    void RefreshTexts();

    CallMode mode() const { return mode_; }
    speech::CompanionChannel* channel() const { return channel_.get(); }
    CallPoller& poller() { return *poller_; }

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

    CallMode mode_;
    std::unique_ptr<speech::CompanionChannel> channel_;
    std::unique_ptr<platform::WavPlayer> wavPlayer_;
    std::unique_ptr<speech::CompanionVoicePlayer> voicePlayer_;
    std::unique_ptr<CallPoller> poller_;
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
