/*
 * Lays out a fixed-size dialog of six drop-down lists in font-based dialog units, fills them from
 * the tables in mnt_cond_lists and writes the chosen entries back into the caller's record. The
 * constructor selects entries from the record's current settings, and nothing is written until
 * accept(), so cancelling leaves the record as it was. The lists sit in one array indexed by
 * ConditionList: AddList() fills it, and accept(), showEvent() and eventFilter() read it, so every
 * list must be added before the dialog is used.
 */
#include "monitor/ui/mnt_cond.h"

#include "widgets/accessible_names.h"
#include "widgets/fonts.h"
#include "widgets/heading_bar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zanto::monitor::ui {

namespace {

const QColor kDarkBand(48, 48, 48);
const QColor kTealBand(0, 48, 48);

// The dialog's proportional gothic at 9 points.
QFont DialogFont() {
    QFont font = widgets::MakeLayoutFont(9);
    font.setFamily(QStringLiteral("IPAPGothic"));
    font.setFixedPitch(false);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The enumerators count up from 0, so their value serves as the index into lists_. That array is
// as long as kConditionLists, so a new enumerator must be added there too or its slot falls
// outside.
std::size_t Slot(ConditionList which) {
    return static_cast<std::size_t>(which);
}

} // namespace

// The record is held by reference and written in accept(), so it must outlive the dialog.
CMntCond::CMntCond(SetteiData& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(QStringLiteral("モニタ条件設定"));
    // Set before the font is measured below, because the whole layout scales with it.
    setFont(DialogFont());
    // Dialog units: a quarter of the average alphabet width and an eighth of the font height.
    const QFontMetrics metrics(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width; adding 1 and halving rounds it to
    // the nearest pixel. An advance of 338 gives 13, then 14 / 2 = 7, for an average of 6.5.
    baseX_ = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    baseY_ = metrics.height();
    // DialogRect() needs baseX_ and baseY_, which are 0 until the two lines above. With bases 6
    // and 12 the window is 225 * 6 / 4 = 337 by 345 * 12 / 8 = 517 pixels.
    setFixedSize(DialogRect(0, 0, 225, 345).size());

    auto heading = [this](const QString& text, const QColor& colour, int x, int y, int width, int height) {
        auto* band = new widgets::HeadingBar(text, colour, this);
        band->setGeometry(DialogRect(x, y, width, height));
        return band;
    };
    heading(QStringLiteral("モニタ条件"), kDarkBand, 9, 7, 57, 17);
    QLabel* digitsHeading = heading(QStringLiteral("桁数"), kTealBand, 19, 32, 70, 16);
    QComboBox* digits = AddList(ConditionList::Digits, 95, 32, 27);
    QLabel* digitsNote =
        AddLabel(QStringLiteral("ゾーン内に含まれる数字の数、指定数より多くの桁が検出されると下位指定桁数だけ出力"), 34,
                 52, 167, 19);
    QLabel* intervalHeading = heading(QStringLiteral("モニタインタバル"), kTealBand, 20, 76, 68, 16);
    QComboBox* interval = AddList(ConditionList::MonitorInterval, 95, 76, 39);
    QLabel* intervalUnit = AddLabel(QStringLiteral("ms"), 139, 77, 12, 13);
    QLabel* intervalNote = AddLabel(
        QStringLiteral("正確にはタイマ割り込みで、タイマを止めて処理後、タイマを再起動しますので、タイマ起動からタ"
                       "イマ割り込みまでの時間で、あまり正確ではありません。"),
        31, 99, 186, 25);
    QLabel* samplingHeading = heading(QStringLiteral("各インタバルサンプリング条件"), kTealBand, 18, 131, 122, 16);
    QLabel* countLabel = AddLabel(QStringLiteral("サンプリング回数"), 21, 151, 62, 14);
    QComboBox* count = AddList(ConditionList::SampleCount, 88, 151, 29);
    QLabel* sampleIntervalLabel = AddLabel(QStringLiteral("インタバル　ms"), 121, 151, 49, 14);
    QComboBox* sampleInterval = AddList(ConditionList::SampleInterval, 174, 152, 39);
    QLabel* samplingNote = AddLabel(
        QStringLiteral("画像切り替え中にサンプリングすると正しい結果が得られませんので、安定画像が得られるまで複数回同"
                       "じ画像が得られるまで繰り返しサンプリングしてから画像処理します。デフォルト＝２回、100 ms。"),
        35, 169, 164, 34);
    QLabel* mainWindowHeading = heading(QStringLiteral("モニタ中の主画面"), kDarkBand, 11, 216, 70, 19);
    QComboBox* mainWindow = AddList(ConditionList::MainWindow, 87, 219, 117);
    QLabel* outputHeading = heading(QStringLiteral("結果出力条件"), kDarkBand, 11, 243, 69, 17);
    QLabel* kindHeading = heading(QStringLiteral("出力タイプ"), kTealBand, 23, 265, 63, 16);
    QComboBox* kind = AddList(ConditionList::OutputKind, 91, 267, 108);
    QLabel* actualLabel = AddLabel(QStringLiteral("実出力"), 22, 287, 63, 16);
    QLabel* actualNote = AddLabel(QStringLiteral("初回と数字変化時のみ出力します。"), 91, 289, 121, 15);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(DialogRect(74, 325, 50, 14));
    // An Enter that a list leaves unhandled reaches QDialog, which clicks this button;
    // eventFilter() keeps the interval list's Enter from getting that far.
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setGeometry(DialogRect(133, 326, 50, 14));
    connect(ok_, &QPushButton::clicked, this, &CMntCond::accept);
    connect(cancel_, &QPushButton::clicked, this, &CMntCond::reject);

    // A screen reader names each list by the text beside it and reads the notes below it.
    digitsHeading->setBuddy(digits);
    intervalHeading->setBuddy(interval);
    countLabel->setBuddy(count);
    sampleIntervalLabel->setBuddy(sampleInterval);
    mainWindowHeading->setBuddy(mainWindow);
    kindHeading->setBuddy(kind);
    widgets::DescribeBy(digits, {digitsNote});
    widgets::DescribeBy(interval, {intervalUnit, intervalNote});
    widgets::DescribeBy(count, {samplingHeading, samplingNote});
    widgets::DescribeBy(sampleInterval, {samplingHeading, samplingNote});
    widgets::DescribeBy(kind, {outputHeading, actualLabel, actualNote});
    widgets::SetTabChain({digits, interval, count, sampleInterval, mainWindow, kind, ok_, cancel_});
    // Only this list is filtered; the others keep the ordinary Enter handling.
    interval->installEventFilter(this);
}

QComboBox* CMntCond::list(ConditionList which) const {
    return lists_[Slot(which)];
}

// Multiplies before dividing so that only the final fraction is lost. With baseX_ 6, x = 95
// becomes 570 / 4 = 142.
QRect CMntCond::DialogRect(int x, int y, int width, int height) const {
    return {x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8};
}

QLabel* CMntCond::AddLabel(const QString& text, int x, int y, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(DialogRect(x, y, width, height));
    return label;
}

QComboBox* CMntCond::AddList(ConditionList which, int x, int y, int width) {
    auto* combo = new QComboBox(this);
    combo->setEditable(false);
    // Entries go in one by one at the end, so the order is the table's.
    for (const QString& text : ListTexts(which)) {
        combo->addItem(text);
    }
    combo->setCurrentIndex(SelectedIndex(which, SettingValue(which, record_)));
    // The height is passed as 0 and ignored: the closed list takes its height from the widget's
    // own size hint, so its text fits in any style.
    const QRect rect = DialogRect(x, y, width, 0);
    combo->setGeometry(rect.x(), rect.y(), rect.width(), combo->sizeHint().height());
    lists_[Slot(which)] = combo;
    return combo;
}

// Stores all six lists, touched or not. A setting that matched no entry is therefore replaced by
// the list's default on confirming: an interval of 250 is shown as 500 and saved as 500.
void CMntCond::accept() {
    for (ConditionList which : kConditionLists) {
        StoreSelection(which, lists_[Slot(which)]->currentIndex(), record_);
    }
    QDialog::accept();
}

// Each showing starts at the first list, whatever had the focus before.
void CMntCond::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lists_[Slot(ConditionList::Digits)]->setFocus(Qt::OtherFocusReason);
}

// Enter in the interval list goes on to OK rather than confirming at once; Tab keeps its
// usual way through every list.
bool CMntCond::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lists_[Slot(ConditionList::MonitorInterval)] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok_->setFocus(Qt::TabFocusReason);
            // Returning true ends the key press here, so neither the list nor the dialog sees it.
            // A second Enter, now on OK, confirms.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zanto::monitor::ui
