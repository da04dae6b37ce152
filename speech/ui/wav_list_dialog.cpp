/*
 * Shows the result of an earlier WAV directory scan as a read-only table. The constructor does all
 * the work: BuildWavListFields turns the inventory into display texts, a grid takes one row per
 * file group plus the verdict and the directory, and notes and a close button follow below. The
 * texts are computed once, so a later scan needs a new dialog.
 */
#include "speech/ui/wav_list_dialog.h"

#include "speech/ui/wav_list_fields.h"
#include "widgets/dialog_labels.h"
#include "widgets/heading_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zanto::speech::ui {

namespace {

const QColor kTitleBand(0, 64, 64);

} // namespace

CWavList::CWavList(const WavInventory& inventory, const QString& wavDir, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("WAV DF リストチェック"));
    const WavListFields fields = BuildWavListFields(inventory);

    auto* grid = new QGridLayout;
    // The narrow literals hold Japanese text and are decoded with fromUtf8 below. The order here
    // is the order on screen; the control ids do not follow it.
    const struct {
        const char* name;
        const char* detail;
        QString mark;
        int controlId;
    } rows[] = {
        {"000.wav～099.wav", "必須,100ファイル", fields.low, 162},
        {"100.wav～900.wav", "必須,100ピッチ", fields.hundreds, 163},
        {"1000.wav", "必須, 1ファイル", fields.thousand, 165},
        {"Miss.wav", "必須, 1ファイル", fields.miss, 164},
    };
    int row = 0;
    for (const auto& entry : rows) {
        auto* name = new QLabel(QString::fromUtf8(entry.name));
        auto* detail = new QLabel(QString::fromUtf8(entry.detail));
        QLabel* mark = widgets::ValueField(entry.mark, entry.controlId, name);
        // Repeats the requirement from the middle column on the mark, so that a screen reader
        // announces it together with the result.
        mark->setAccessibleDescription(detail->text());
        grid->addWidget(name, row, 0);
        grid->addWidget(detail, row, 1);
        grid->addWidget(mark, row, 2);
        ++row;
        // The list of other three-digit files belongs right under the hundreds and uses up a grid
        // row of its own. The rows thus become 0 low, 1 hundreds, 2 others, 3 thousand, 4 Miss, 5
        // verdict and 6 directory.
        if (entry.controlId == 163) {
            auto* others = new QComboBox;
            others->setObjectName(QStringLiteral("control167"));
            others->addItems(fields.others);
            // -1 means no selection, the only valid index for an empty box.
            others->setCurrentIndex(fields.others.isEmpty() ? -1 : 0);
            auto* othersLabel = new QLabel(QStringLiteral("上記以外の３桁wav"));
            othersLabel->setBuddy(others);
            grid->addWidget(othersLabel, row, 0);
            grid->addWidget(others, row, 1, 1, 2);
            ++row;
        }
    }
    auto* verdictLabel = new QLabel(QStringLiteral("総合判定"));
    grid->addWidget(verdictLabel, row, 0);
    grid->addWidget(widgets::ValueField(fields.verdict, 166, verdictLabel), row, 1, 1, 2);
    ++row;
    auto* dirLabel = new QLabel(QStringLiteral("格納ディレクトリ"));
    grid->addWidget(dirLabel, row, 0);
    grid->addWidget(widgets::ValueField(wavDir, 253, dirLabel), row, 1, 1, 2);

    auto* close = new QPushButton(QStringLiteral("クローズ"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Widgets and the grid are created without a parent; being added to this layout makes the
    // dialog their owner, which deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new widgets::HeadingBar(QStringLiteral("WAV DF リストチェック"), kTitleBand));
    layout->addLayout(grid);
    layout->addWidget(
        widgets::WrappedNote(QStringLiteral("リストにない３桁数字は１００桁数字と２桁数字で合成して出力します。")));
    layout->addWidget(widgets::WrappedNote(
        QStringLiteral("Wav ファイルへのパスがうまく設定されていないとか、ファイルがそろっていないと"
                       "かすると音声出力でのモニタに入れません。")));
    layout->addWidget(widgets::WrappedNote(
        QStringLiteral("パスがちがうとかWAV ファイルがないといったんクローズしてパスサーチメニューを実行ください。")));
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace zanto::speech::ui
