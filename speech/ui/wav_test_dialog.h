// The play test dialog: the WAV directory's voice files in a list (a double click plays
// one) and a drop target that plays a dropped .wav file from anywhere.
#pragma once

#include "prompt/user_prompt.h"

#include <QDialog>
#include <memory>

class QListWidget;

namespace zanto::platform {
class WavPlayer;
}

namespace zanto::speech {
class WavTestPlayer;
}

namespace zanto::speech::ui {

class CWavTest : public QDialog, public UserPrompt {
    Q_OBJECT
public:
    // Controls are named "control<id>" (171 the directory, 172 the list). The files are
    // played with `player`.
    CWavTest(const QString& wavDir, std::unique_ptr<platform::WavPlayer> player, QWidget* parent = nullptr);
    ~CWavTest() override;

    QListWidget* fileList() const { return list_; }

    // What a drop of `paths` does: exactly one file, ending in "wav" in any letter case, is
    // played; anything else is ignored or explained.
    void DropFiles(const QStringList& paths);

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Enter in the list plays the current file, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Play(const QString& path);

    QString wavDir_;
    QListWidget* list_ = nullptr;
    std::unique_ptr<platform::WavPlayer> player_;
    std::unique_ptr<WavTestPlayer> testPlayer_;
};

} // namespace zanto::speech::ui
