// "読取り学習": shows the zone as monitoring sees it, with the glyph boxes and what the rules
// and the taught set read, teaches the set the right number, clears it, and holds the
// choice of the reader that monitoring uses.
#pragma once

#include "monitor/learned_teaching.h"
#include "monitor/reader_choice.h"
#include "monitor/settings.h"
#include "platform/x11_screen.h"

#include <QDialog>

class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zanto::monitor::ui {

class CLearnDlg : public QDialog {
    Q_OBJECT
public:
    // Works on the set file of the settings' zone and captures the zone at once.
    CLearnDlg(const SetteiData& settings, platform::ScreenSource& screen, Recognizer& rules, ReaderKind reader,
              QWidget* parent = nullptr);

    ReaderKind reader() const;
    const LearnedTeaching& teaching() const { return teaching_; }
    QLineEdit* truthEdit() const { return truth_; }
    QPushButton* teachButton() const { return teach_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* captureButton() const { return capture_; }
    QRadioButton* readerButton(ReaderKind reader) const;
    QLabel* countsLabel() const { return counts_; }
    QLabel* readingsLabel() const { return readings_; }

private:
    void Capture();
    void Teach();
    void Clear();
    void Refresh();
    void Tell(const QString& text);

    const SetteiData& settings_;
    platform::ScreenSource& screen_;
    LearnedTeaching teaching_;
    QLabel* picture_ = nullptr;
    QLabel* readings_ = nullptr;
    QLabel* counts_ = nullptr;
    QLineEdit* truth_ = nullptr;
    QPushButton* capture_ = nullptr;
    QPushButton* teach_ = nullptr;
    QPushButton* clear_ = nullptr;
    QRadioButton* builtin_ = nullptr;
    QRadioButton* learned_ = nullptr;
    QRadioButton* rules_ = nullptr;
};

} // namespace zanto::monitor::ui
