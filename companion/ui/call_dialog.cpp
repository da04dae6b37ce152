/*
 * Shows the session's state in a window and feeds window events back to the poller. The
 * constructor builds the controls, connects the session's signals and then starts it with the
 * native window id; from then on changed(), shows and paints all lead to RefreshTexts, which
 * formats the channel afresh. Closing runs the other way: closeEvent asks the poller to close, and
 * the session's finished() comes back later as this window's own signal. Hidden mode is enforced
 * in several places, since the window exists but must not appear.
 */
#include "companion/ui/call_dialog.h"

#include "companion/status_texts.h"
#include "companion/ui/about_dialog.h"
#include "companion/ui/call_icon.h"
#include "platform/native_event.h"
#include "platform/window_finder.h"
#include "widgets/accessible_window.h"
#include "widgets/dialog_labels.h"
#include "widgets/fonts.h"
#include "widgets/heading_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zanto::companion {

namespace {

const QColor kTitleBand(0, 48, 48);
const QColor kLabelBand(96, 96, 96);
const QColor kBackground(224, 224, 224);

// QPlainTextEdit hands its text back with LF line ends. With CR LF left in, the comparisons in
// RefreshTexts would not match and the history would be set anew on every refresh.
QString ControlText(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QFont DialogFont() {
    QFont font = widgets::GothicFont();
    font.setPointSize(11);
    // The history's columns line up in a fixed-width font; the hint steers Qt to one if the named
    // font is missing.
    font.setStyleHint(QFont::Monospace);
    return font;
}

// A label band beside its value; the grid shares spare width between labels and values.
widgets::HeadingBar* Heading(const QString& text, const QColor& band) {
    auto* heading = new widgets::HeadingBar(text, band);
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return heading;
}

} // namespace

// The order matters: RefreshTexts writes to the controls and reads the session's poller, so
// BuildControls and Start must both have run before it does any work.
CallDialog::CallDialog(CompanionSession& session) : session_(session), mode_(session.mode()) {
    widgets::ExposeAsWindow(this);
    setWindowIcon(CallIcon());
    setFont(DialogFont());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    BuildControls();

    // Set before Start gives out the window id, because the window is looked up by this title.
    setWindowTitle(QString::fromUtf8(kCallWindowTitle));
    // The native window exists from here on, shown or not: its id is what Zanto is told.
    connect(&session_, &CompanionSession::changed, this, &CallDialog::RefreshTexts);
    // Connected before Start, so that nothing the session reports while starting is missed.
    connect(&session_, &CompanionSession::finished, this, &CallDialog::finished);
    // X window ids fit in 32 bits, so the cast loses nothing.
    session_.Start(static_cast<std::uint32_t>(winId()));
    // Fills the controls at once, without waiting for the first tick.
    RefreshTexts();
}

CallDialog::~CallDialog() = default;

// The label has no parent yet; it gets one when BuildControls adds it to the grid, whose layout
// belongs to this window.
QLabel* CallDialog::AddValue(const char* name) {
    auto* value = new QLabel;
    value->setObjectName(QString::fromLatin1(name));
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setMinimumWidth(90);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow setTextInteractionFlags, which sets a focus policy of its own that for these
    // flags leaves out Tab.
    value->setFocusPolicy(Qt::StrongFocus);
    return value;
}

// Creation and placement are separate steps: the first block fixes the Tab order, the second the
// position in the four-column grid. A control added in the wrong place in the first block is
// reached out of turn by keyboard, wherever it is drawn.
void CallDialog::BuildControls() {
    auto label = [](const char* text, QWidget* value) {
        auto* heading = Heading(QString::fromUtf8(text), kLabelBand);
        // The buddy link ties the heading to its value, so that a screen reader can name the
        // value.
        heading->setBuddy(value);
        return heading;
    };
    auto multiLine = [](const char* name, int lines) {
        auto* edit = new QPlainTextEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The 12 extra pixels leave room for the frame and margins around the text lines.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 12);
        return edit;
    };
    // Made in reading order, which is the order Tab takes.
    address_ = AddValue("address");
    onMonitF_ = AddValue("onMonitF");
    wrCnt_ = AddValue("wrCnt");
    pntWr_ = AddValue("pntWr");
    pntRd_ = AddValue("pntRd");
    stbyF_ = AddValue("stbyF");
    newestRdF_ = AddValue("newestRdF");
    lastSpoken_ = AddValue("lastSpoken");
    tickCount_ = AddValue("tickCount");
    // The header, eleven slots and the empty line after the last line end make 13.
    history_ = multiLine("history", 13);
    // The three numbers and their spaces take 4 + 1 + 4 + 1 + 2 + 1 = 13 characters, which leaves
    // 11 of the 24 for the time.
    history_->setMinimumWidth(history_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    errCnt_ = AddValue("errCnt");
    errMsg_ = multiLine("errMsg", 3);

    auto* grid = new QGridLayout(this);
    // The widget that completes a grid row carries row++; those before it use plain row. A new
    // pair has to keep to this, or it lands on top of another widget.
    int row = 0;
    grid->addWidget(
        widgets::WrappedNote(QStringLiteral("このソフトは「Zanto」の数字読上げ専用アプリで、この画面は動作確認用です。"
                                            "通常は画面非表示状態で動作するよう設計されており、"
                                            "単独で起動するのはあまり意味がありません。")),
        row++, 0, 1, 4);
    grid->addWidget(Heading(QStringLiteral("共有メモリ内最新情報"), kTitleBand), row++, 0, 1, 4);
    grid->addWidget(label("アドレス", address_), row, 0);
    grid->addWidget(address_, row, 1);
    grid->addWidget(widgets::WrappedNote(QStringLiteral("0 のときは共有メモリ未確認")), row++, 2, 1, 2);
    grid->addWidget(label("OnMonitF", onMonitF_), row, 0);
    grid->addWidget(onMonitF_, row, 1);
    grid->addWidget(label("WrCnt", wrCnt_), row, 2);
    grid->addWidget(wrCnt_, row++, 3);
    grid->addWidget(label("PntWr", pntWr_), row, 0);
    grid->addWidget(pntWr_, row, 1);
    grid->addWidget(label("PntRd", pntRd_), row, 2);
    grid->addWidget(pntRd_, row++, 3);
    grid->addWidget(label("StbyF", stbyF_), row, 0);
    grid->addWidget(stbyF_, row, 1);
    grid->addWidget(label("読出しＦ", newestRdF_), row, 2);
    grid->addWidget(newestRdF_, row++, 3);
    grid->addWidget(label("最終読上げ数", lastSpoken_), row, 0);
    grid->addWidget(lastSpoken_, row, 1);
    grid->addWidget(label("モニタカウンタ", tickCount_), row, 2);
    grid->addWidget(tickCount_, row++, 3);
    grid->addWidget(label("最新書込み数字", history_), row, 0, Qt::AlignTop);
    grid->addWidget(history_, row++, 1, 1, 3);
    grid->addWidget(
        widgets::WrappedNote(QStringLiteral("RdF 0=未処理、1= 読上げ開始、2=読上げ完了、-1＝同値のためパス")), row++, 0,
        1, 4);
    QLabel* counterLabel = widgets::WrappedNote(QStringLiteral("カウンタ"));
    QLabel* lastLabel = widgets::WrappedNote(QStringLiteral("最終"));
    counterLabel->setBuddy(errCnt_);
    lastLabel->setBuddy(errMsg_);
    grid->addWidget(label("エラー", errCnt_), row, 0);
    grid->addWidget(counterLabel, row, 1, Qt::AlignRight);
    grid->addWidget(errCnt_, row++, 2);
    grid->addWidget(lastLabel, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(errMsg_, row++, 1, 1, 3);

    auto* redraw = new QPushButton(QStringLiteral("再描画"));
    redraw->setObjectName(QStringLiteral("redraw"));
    auto* closeButton = new QPushButton(QStringLiteral("クローズ"));
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setDefault(true);
    connect(redraw, &QPushButton::clicked, this, [this] {
        RefreshTexts();
        update();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(redraw);
    buttons->addWidget(closeButton);
    grid->addLayout(buttons, row, 0, 1, 4);
}

// In Hidden mode nothing happens here, but the session is already running since the constructor.
void CallDialog::Open() {
    if (mode_ != CallMode::Hidden) {
        show();
    }
}

// Runs from inside paintEvent as well, so it must not cause a repaint when nothing has changed.
// QLabel ignores a text equal to its current one; the two multi-line fields are compared by hand.
void CallDialog::RefreshTexts() {
    if (mode_ == CallMode::Hidden) {
        return;
    }
    // With no channel attached FormatStatus gets null and returns empty texts, which blanks all
    // the values, the tick count and last number included.
    const speech::CompanionChannel* channel = session_.channel();
    const StatusTexts texts = FormatStatus(channel != nullptr ? &channel->block() : nullptr,
                                           session_.poller().lastSpoken(), session_.poller().tickCount());
    onMonitF_->setText(ControlText(texts.onMonitF));
    wrCnt_->setText(ControlText(texts.wrCnt));
    pntWr_->setText(ControlText(texts.pntWr));
    pntRd_->setText(ControlText(texts.pntRd));
    stbyF_->setText(ControlText(texts.stbyF));
    address_->setText(ControlText(texts.address));
    newestRdF_->setText(ControlText(texts.newestRdF));
    lastSpoken_->setText(ControlText(texts.lastSpoken));
    tickCount_->setText(ControlText(texts.tickCount));
    errCnt_->setText(ControlText(texts.errCnt));
    const QString history = ControlText(texts.history);
    // setPlainText resets the cursor and scroll position and asks for a new paint, so an unchanged
    // text is left alone and a reader's selection survives the ticks.
    if (history_->toPlainText() != history) {
        history_->setPlainText(history);
    }
    const QString errMsg = ControlText(texts.errMsg);
    if (errMsg_->toPlainText() != errMsg) {
        errMsg_->setPlainText(errMsg);
    }
}

// Brings the values up to date before the window is first painted.
void CallDialog::showEvent(QShowEvent* event) {
    RefreshTexts();
    QWidget::showEvent(event);
}

void CallDialog::paintEvent(QPaintEvent* event) {
    // The monitoring program changes the block between our ticks: every paint shows it
    // as it is now.
    RefreshTexts();
    QWidget::paintEvent(event);
}

void CallDialog::setVisible(bool visible) {
    // A hidden companion stays hidden whoever asks.
    if (visible && mode_ == CallMode::Hidden) {
        // show() goes through setVisible, so returning here stops it too; hiding is still let
        // through.
        return;
    }
    QWidget::setVisible(visible);
}

// Handles two native events: a wake, which is consumed, and the mapping of this window in Hidden
// mode, which is undone and then still passed on to Qt so that its own bookkeeping sees the event.
bool CallDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (platform::IsWakeMessage(eventType, message)) {
        // The reading runs an event loop of its own: not from inside the X event handling.
        QMetaObject::invokeMethod(&session_.poller(), &CallPoller::Wake, Qt::QueuedConnection);
        return true;
    }
    // Another program may map the window directly on the X server: take it down again.
    if (mode_ == CallMode::Hidden) {
        const platform::WindowId mapped = platform::MappedWindow(eventType, message);
        // Map events of other windows, such as menus or child windows, must not be answered; the
        // zero test leaves out events that carry no mapped window.
        if (mapped != 0 && mapped == static_cast<platform::WindowId>(winId())) {
            platform::UnmapWindow(mapped);
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

// Accepting hides the window but does not end the program, because main turns off quitting on the
// last closed window. The poller reports closeComplete when it is done, and that travels through
// the session to finished(), on which main quits. Termination signals take the same path, since
// main answers them with close().
void CallDialog::closeEvent(QCloseEvent* event) {
    session_.poller().RequestClose();
    event->accept();
}

// A plain QWidget lacks QDialog's handling of Enter and Escape, so both are mapped to close() here
// and go through closeEvent like the button.
void CallDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CallDialog::contextMenuEvent(QContextMenuEvent* event) {
    // The menu can live on the stack because exec() returns only after it is dismissed; the event
    // loop inside keeps timers running meanwhile.
    QMenu menu(this);
    menu.addAction(QStringLiteral("バージョン情報 ZantoCall(&A)..."), this, [this] { ShowAboutBox(this); });
    menu.exec(event->globalPos());
}

} // namespace zanto::companion
