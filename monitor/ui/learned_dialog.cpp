/*
 * Runs the teaching of one zone's digits. The buttons lead to Capture, Teach and Clear, which work
 * on teaching_ and then call Refresh to rebuild the picture, readings and counts from it. Load,
 * CaptureZone, Teach and Clear of teaching_ report failure as a text, empty on success. The
 * constructor creates the widgets before its closing Capture, because that call writes to them.
 * The choice of reader lives only in the radio buttons, and reader() derives it from them.
 */
#include "monitor/ui/learned_dialog.h"

#include "widgets/accessible_names.h"
#include "widgets/message_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zanto::monitor::ui {

namespace {

// The picture is shown no wider than this; a wider zone is scaled down to fit.
constexpr int kPictureWidth = 600;

// Needs a captured picture, which Refresh checks before calling. The first QImage only borrows the
// bytes of picture(); the conversion makes a separate image, so the boxes are not drawn into the
// teaching data.
QPixmap PictureWithBoxes(const LearnedTeaching& teaching) {
    // The row length is given because QImage otherwise expects rows padded to 4 bytes: 101 pixels
    // take 303 bytes here, not 304.
    QImage image(teaching.picture().data(), teaching.width(), teaching.height(), teaching.width() * 3,
                 QImage::Format_RGB888);
    QImage shown = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shown);
    for (const learned::GlyphReading& glyph : teaching.learnedReading().glyphs) {
        // Red marks a glyph without a digit (below 0), blue one that was read.
        painter.setPen(QPen(glyph.digit < 0 ? QColor(255, 0, 0) : QColor(0, 160, 255), 1));
        // A one-pixel outline covers one pixel more than the width given to drawRect, hence the -
        // 1: a box 10 wide at x 5 covers 5 to 14.
        painter.drawRect(glyph.box.x0, glyph.box.top, glyph.box.Width() - 1, glyph.box.Height() - 1);
    }
    // Painting must end before `shown` is replaced below, as an active painter still refers to it.
    painter.end();
    // Scaling comes after the boxes, so they can be drawn in the picture's own coordinates and
    // shrink with it.
    if (shown.width() > kPictureWidth) {
        shown = shown.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(shown);
}

QString CountsText(const std::array<int, 10>& counts) {
    QStringList parts;
    for (std::size_t digit = 0; digit < counts.size(); ++digit) {
        parts << (counts[digit] > 0 ? QStringLiteral("%1: %2").arg(digit).arg(counts[digit])
                                    : QStringLiteral("%1: なし").arg(digit));
    }
    return QStringLiteral("登録数  ") + parts.join(QStringLiteral("   "));
}

} // namespace

// `settings` and `screen` are kept by reference and must outlive the dialog.
CLearnDlg::CLearnDlg(const SetteiData& settings, platform::ScreenSource& screen, Recognizer& rules, ReaderKind reader,
                     QWidget* parent)
    : QDialog(parent), settings_(settings), screen_(screen), teaching_(ZoneSetPath(settings), rules) {
    setWindowTitle(QStringLiteral("読取り学習"));
    picture_ = new QLabel(this);
    picture_->setMinimumSize(200, 60);
    picture_->setAlignment(Qt::AlignCenter);
    readings_ = new QLabel(this);
    counts_ = new QLabel(this);
    truth_ = new QLineEdit(this);
    // An empty field is merely incomplete to the validator, so Teach can still be reached with
    // empty text and passes it on.
    truth_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,6}")), truth_));
    auto* truthLabel = new QLabel(QStringLiteral("正しい数字(&N):"), this);
    truthLabel->setBuddy(truth_);
    capture_ = new QPushButton(QStringLiteral("取込み(&C)"), this);
    teach_ = new QPushButton(QStringLiteral("登録"), this);
    teach_->setShortcut(QKeySequence(QStringLiteral("Alt+R")));
    teach_->setDefault(true);
    clear_ = new QPushButton(QStringLiteral("学習データ消去"), this);
    // The same choice as 設定 → 読取り方式: teaching a set does not by itself make monitoring use it.
    auto* readerBox = new QGroupBox(QStringLiteral("読取り方式"), this);
    // The shared parent makes the three radio buttons exclusive: checking one unchecks the others.
    builtin_ = new QRadioButton(QStringLiteral("内蔵(&B)"), readerBox);
    learned_ = new QRadioButton(QStringLiteral("学習データ(&U)"), readerBox);
    rules_ = new QRadioButton(QStringLiteral("規則(&K)"), readerBox);
    readerButton(reader)->setChecked(true);
    auto* readerRow = new QHBoxLayout(readerBox);
    for (QRadioButton* button : {builtin_, learned_, rules_}) {
        readerRow->addWidget(button);
    }
    // Push buttons in a dialog take Enter when focused unless this is off; here Enter stays with
    // the default button, teach_.
    capture_->setAutoDefault(false);
    clear_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setAutoDefault(false);

    auto* teachRow = new QHBoxLayout;
    teachRow->addWidget(truthLabel);
    teachRow->addWidget(truth_, 1);
    teachRow->addWidget(teach_);
    teachRow->addWidget(capture_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 1);
    layout->addWidget(readings_);
    layout->addLayout(teachRow);
    layout->addWidget(counts_);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(readerBox, 1);
    lastRow->addWidget(clear_);
    lastRow->addWidget(close);
    layout->addLayout(lastRow);
    widgets::SetTabChain({truth_, teach_, capture_, builtin_, learned_, rules_, clear_, close});

    connect(capture_, &QPushButton::clicked, this, &CLearnDlg::Capture);
    connect(teach_, &QPushButton::clicked, this, &CLearnDlg::Teach);
    connect(clear_, &QPushButton::clicked, this, &CLearnDlg::Clear);
    // Closing yields Rejected, and nothing here accepts, so the result code does not tell whether
    // the reader choice changed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded first so that the Refresh inside Capture shows the stored counts; the error is told
    // once the widgets are filled.
    const std::string error = teaching_.Load();
    Capture();
    if (!error.empty()) {
        Tell(QStringLiteral("学習データを読めません。登録すると作り直します。\n%1").arg(QString::fromStdString(error)));
    }
}

ReaderKind CLearnDlg::reader() const {
    if (learned_->isChecked()) {
        return ReaderKind::Learned;
    }
    return rules_->isChecked() ? ReaderKind::Rules : ReaderKind::Builtin;
}

QRadioButton* CLearnDlg::readerButton(ReaderKind reader) const {
    switch (reader) {
    case ReaderKind::Learned:
        return learned_;
    case ReaderKind::Rules:
        return rules_;
    case ReaderKind::Builtin:
        // Builtin shares the final return, which also serves a value outside the enumeration.
        break;
    }
    return builtin_;
}

void CLearnDlg::Capture() {
    const std::string error = teaching_.CaptureZone(screen_, settings_);
    if (!error.empty()) {
        // Refresh writes this label only when there is a picture, so without one the error stays
        // visible.
        readings_->setText(QString::fromStdString(error));
    }
    Refresh();
    truth_->setFocus();
    truth_->selectAll();
}

void CLearnDlg::Teach() {
    const std::string error = teaching_.Teach(truth_->text().toStdString());
    if (!error.empty()) {
        Tell(QStringLiteral("登録できませんでした。\n%1").arg(QString::fromStdString(error)));
        // The typed number is left in the field so that it can be corrected.
        return;
    }
    truth_->clear();
    Refresh();
}

void CLearnDlg::Clear() {
    if (widgets::ShowMessage(this, QStringLiteral("このゾーンの学習データを消去していいですか？"),
                             QStringLiteral("確認要求"), PromptButtons::OkCancel) != PromptAnswer::Ok) {
        return;
    }
    const std::string error = teaching_.Clear();
    if (!error.empty()) {
        Tell(QString::fromStdString(error));
    }
    // Done after a failure too, so the counts show what teaching_ holds now.
    Refresh();
}

void CLearnDlg::Refresh() {
    if (teaching_.HasPicture()) {
        picture_->setPixmap(PictureWithBoxes(teaching_));
        readings_->setText(
            QStringLiteral("規則の読取り: %1      学習データの読取り: %2")
                .arg(QString::fromStdString(teaching_.RulesText()), QString::fromStdString(teaching_.LearnedText())));
    }
    counts_->setText(CountsText(teaching_.Counts()));
    // What the picture reads and which digits lack samples, heard where the number is typed.
    widgets::DescribeBy(truth_, {readings_, counts_});
    teach_->setEnabled(teaching_.HasPicture());
}

void CLearnDlg::Tell(const QString& text) {
    widgets::ShowMessage(this, text, QStringLiteral("確認"));
}

} // namespace zanto::monitor::ui
