/*
 * Plays single voice files on request, from a directory list or dropped onto the dialog. A double
 * click, Return or Enter on a list entry joins the directory and the entry's name, while a drop
 * supplies a full path that is checked first; all of them end in Play, which hands the path to the
 * test player. The test player works on the WavPlayer the dialog owns and changes the window title
 * through a callback.
 */
#include "speech/ui/wav_test_dialog.h"

#include "platform/desktop_texts.h"
#include "platform/wav_player.h"
#include "speech/voice_files.h"
#include "speech/wav_test_player.h"
#include "widgets/dialog_labels.h"
#include "widgets/heading_bar.h"
#include "widgets/message_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zanto::speech::ui {

namespace {

const QColor kTitleBand(0, 64, 64);
const QColor kSectionBand(80, 80, 80);

QString JoinPath(const QString& dir, const QString& name) {
    // A directory that already ends in "/" gets no second one: "/" and "000.wav" give "/000.wav".
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QStringList LocalFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        // A non-local URL is kept as text, so it still counts when DropFiles checks that exactly
        // one item was dropped.
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    return paths;
}

} // namespace

CWavTest::CWavTest(const QString& wavDir, std::unique_ptr<platform::WavPlayer> player, QWidget* parent)
    : QDialog(parent), wavDir_(wavDir), player_(std::move(player)) {
    setWindowTitle(QStringLiteral("WAV ファイル再生テスト"));
    // Created only after player_ is set, because it receives a reference to that object and to the
    // dialog.
    testPlayer_ =
        std::make_unique<WavTestPlayer>(*player_, *this, [this](const QString& title) { setWindowTitle(title); });

    auto* dirHeading = new widgets::HeadingBar(QStringLiteral("指定Dir"), kSectionBand);
    QLabel* dirField = widgets::ValueField(wavDir, 171, dirHeading);
    auto* listHeading = new widgets::HeadingBar(QStringLiteral("指定Dir内Wav DF"), kSectionBand);
    QLabel* playNote = widgets::WrappedNote(QStringLiteral("任意ファイルのダブルクリックで音声再生します。"));
    list_ = new QListWidget;
    listHeading->setBuddy(list_);
    // An item view is named only by its own accessible name, never by a buddy.
    list_->setAccessibleName(listHeading->text());
    list_->setAccessibleDescription(playNote->text());
    // Routes the list's key presses through eventFilter, where Return and Enter start a playback.
    list_->installEventFilter(this);
    list_->setObjectName(QStringLiteral("control172"));
    for (const std::string& name : ListWavFiles(wavDir.toStdString())) {
        list_->addItem(QString::fromStdString(name));
    }
    if (list_->count() > 0) {
        // A current row lets Return play a file without a prior click; with an empty list there is
        // none, which eventFilter checks for.
        list_->setCurrentRow(0);
    }
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Play(JoinPath(wavDir_, item->text())); });

    auto* close = new QPushButton(QStringLiteral("クローズ"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new widgets::HeadingBar(QStringLiteral("WAV DF 再生テスト"), kTitleBand));
    layout->addWidget(dirHeading);
    layout->addWidget(dirField);
    layout->addWidget(listHeading);
    layout->addWidget(list_, 1);
    layout->addWidget(playNote);
    layout->addWidget(widgets::WrappedNote(QString::fromUtf8(platform::kSoundSettingsNote)));
    layout->addWidget(widgets::WrappedNote(
        QStringLiteral("パスがちがうとかWAV ファイルがないといったんクローズしてパスサーチメニューを実行ください。")));
    layout->addWidget(new widgets::HeadingBar(QStringLiteral("Wav DF 直接テスト"), kSectionBand));
    layout->addWidget(widgets::WrappedNote(
        QStringLiteral("このダイアログ内にWav ファイルを直接ドロップすることにより指定ディレクトリとは"
                       "関係なくテストすることができます。ただし拡張子.wav "
                       "以外をドロップしても無視します。")));
    layout->addWidget(close, 0, Qt::AlignRight);
    setAcceptDrops(true);
}

// Defined here, where WavPlayer and WavTestPlayer are complete types, as std::unique_ptr needs
// that to delete them.
CWavTest::~CWavTest() = default;

void CWavTest::Play(const QString& path) {
    testPlayer_->Start(path.toStdString());
}

// Takes exactly one path; an empty or multiple drop is ignored without a message. The length is
// tested before the ending, so "a.wav" with 5 characters is reported as too short, while "/a.WAV"
// with 6 passes both tests, the ending being compared in lower case.
void CWavTest::DropFiles(const QStringList& paths) {
    if (paths.size() != 1) {
        return;
    }
    const QString& path = paths.front();
    if (path.size() <= 5) {
        Ask(QStringLiteral("ドロップファイル [%1] は短すぎます。").arg(path), QString(), PromptButtons::Ok);
    } else if (path.right(3).toLower() != QStringLiteral("wav")) {
        Ask(QStringLiteral("ドロップファイル [%1] はWavファイルではありません。").arg(path), QString(),
            PromptButtons::Ok);
    } else {
        Play(path);
    }
}

PromptAnswer CWavTest::Ask(const QString& text, const QString& caption, PromptButtons buttons) {
    return widgets::ShowMessage(this, text, caption, buttons);
}

// Handles only Return and Enter on the list. Returning true ends the event there; otherwise the
// key could travel on to the dialog, where it presses the default button. Everything else goes to
// the base class.
bool CWavTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentItem() != nullptr) {
            Play(JoinPath(wavDir_, list_->currentItem()->text()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CWavTest::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CWavTest::dragMoveEvent(QDragMoveEvent* event) {
    // The same test as on entry, so the answer does not change while the pointer moves across the
    // dialog.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CWavTest::dropEvent(QDropEvent* event) {
    // The paths are copied out now, as the event and its data are gone when the queued call runs.
    // With the dialog as context object, Qt drops that call if the dialog is destroyed first.
    const QStringList paths = LocalFiles(*event->mimeData());
    event->acceptProposedAction();
    // After the drop has ended: a message box must not hold up the drag source.
    QMetaObject::invokeMethod(
        this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

} // namespace zanto::speech::ui
