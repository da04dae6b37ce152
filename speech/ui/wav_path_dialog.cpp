/*
 * Builds a two-paragraph notice with a button to go on and one to cancel; the caller learns the
 * choice from the dialog's result, accepted or rejected.
 */
#include "speech/ui/wav_path_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zanto::speech::ui {

CWavPath::CWavPath(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("入力、CSV DF格納パス設定"));
    auto* layout = new QVBoxLayout(this);
    // Each paragraph gets its own word-wrapped label, so the long text does not dictate the
    // dialog's width.
    for (const QString& text :
         {QStringLiteral(
              "これからファイルオープンダイアログを起動しますのでWAV "
              "DFを格納しているディレクトリを選択の上、どれかのファイルを選択してＯＫボタンをクリックしてくださ"
              "い。\n指定されたディレクトリ名を設定ファイルに保存します。"),
          QStringLiteral("以後WAV DFは、そのディレクトリにあるものとして呼び出します。")}) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* proceed = new QPushButton(QStringLiteral("続行"));
    proceed->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes both buttons to the right
    // edge.
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

} // namespace zanto::speech::ui
