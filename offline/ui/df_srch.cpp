/*
 * Lists the bitmap files of a directory that match a prefix, previews the selected one, and
 * deletes or renames files on request. The edits are copied into members before a listing, and
 * entries_ holds the listed files in the same order as the rows of the list. Viewing, searching
 * and scanning are not done here: the dialog stores the path and conditions in members and then
 * sends a notification, so the members must be set first. As the dialog is modeless, Enter and
 * Escape only hide it, while the close command notifies, hides and deletes it.
 */
#include "offline/ui/df_srch.h"

#include "offline/ui/df_preview.h"
#include "offline/ui/df_rename.h"
#include "widgets/accessible_names.h"
#include "widgets/fonts.h"
#include "widgets/heading_bar.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <filesystem>
#include <system_error>

namespace zanto::offline::ui {

namespace {

using widgets::Q;

const QString kConfirm = QStringLiteral("確認");
const QColor kHeadingColour(0, 64, 64);
const QString kNothingSelected = QStringLiteral("ファイルが選択されていません");

} // namespace

CDFSrch::CDFSrch(monitor::SetteiData& settings, OfflineNotified& notified, QWidget* owner)
    : QDialog(owner), settings_(settings), notified_(notified) {
    setObjectName(QStringLiteral("CDFSrch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(widgets::MakeLayoutFont(9));
    setWindowTitle(QStringLiteral("サーチDF指定 (*.bmp 限定) モーダレスのため親画面操作可"));

    auto button = [this](const QString& text, void (CDFSrch::*command)()) {
        auto* made = new QPushButton(text, this);
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then
        // press one of them. Enter is handled by keyPressEvent instead.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, command);
        return made;
    };
    directoryEdit_ = new QLineEdit(this);
    directoryEdit_->setObjectName(QStringLiteral("directoryEdit246"));
    directoryEdit_->setMinimumWidth(300);
    prefixEdit_ = new QLineEdit(this);
    prefixEdit_->setObjectName(QStringLiteral("prefixEdit113"));
    for (QLineEdit* edit : {directoryEdit_, prefixEdit_}) {
        edit->installEventFilter(this);
    }
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("fileList107"));
    list_->setMinimumSize(250, 200);
    connect(list_, &QListWidget::currentRowChanged, this, &CDFSrch::SelectionChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CDFSrch::ViewSelected);
    preview_ = new DfPreview(this);
    preview_->setMinimumSize(200, 200);

    digits_ = new QComboBox(this);
    digits_->setObjectName(QStringLiteral("digits121"));
    digits_->addItems({QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4")});
    const int stored = settings_.digitCount;
    // The index is the digit count minus 2, and ReadControls adds the 2 again. A stored 4 selects
    // index 2, while a stored 0 or 7 is out of range and falls back to index 1, which is 3 digits.
    digits_->setCurrentIndex(stored >= 2 && stored <= 4 ? stored - 2 : 1);
    outputs_ = new QComboBox(this);
    outputs_->setObjectName(QStringLiteral("outputs118"));
    outputs_->addItems({QStringLiteral("元画像"), QStringLiteral("有効ドット"), QStringLiteral("フォント有効ドット"),
                        QStringLiteral("横方向有効エッジ"), QStringLiteral("縦方向有効エッジ")});
    outputs_->setCurrentIndex(0);
    frame_ = new QCheckBox(QStringLiteral("結果 BMP DFに枠追加"), this);
    frame_->setObjectName(QStringLiteral("frame120"));

    auto* explanation = new QLabel(
        QStringLiteral("本ボタンでファイルサーチダイアログを起動しますので、目的のディレクトリでどれかのファイルを"
                       "選択すればディレクトリを取得します。このとき検索用文字列でＤＦ名を限定することができます。"),
        this);
    explanation->setWordWrap(true);

    auto* directoryHeading = new widgets::HeadingBar(QStringLiteral("DIR　指定"), kHeadingColour, this);
    auto* prefixHeading = new widgets::HeadingBar(QStringLiteral("DF検索用先頭文字列"), kHeadingColour, this);
    auto* listHeading = new widgets::HeadingBar(QStringLiteral("変換前画像ファイル"), kHeadingColour, this);
    auto* listNote = new QLabel(QStringLiteral("リスト内ダブルクリックでも開始"), this);
    QPushButton* chooseDirectory = button(QStringLiteral("DIR サーチ"), &CDFSrch::ChooseDirectory);
    QPushButton* makeList = button(QStringLiteral("DF サーチ"), &CDFSrch::MakeList);
    directoryHeading->setBuddy(directoryEdit_);
    prefixHeading->setBuddy(prefixEdit_);
    listHeading->setBuddy(list_);
    // An item view is named only by its own accessible name, never by a buddy.
    list_->setAccessibleName(listHeading->text());
    widgets::DescribeBy(chooseDirectory, {explanation});
    widgets::DescribeBy(makeList, {listNote});

    auto* layout = new QGridLayout(this);
    layout->addWidget(directoryHeading, 0, 0);
    layout->addWidget(directoryEdit_, 0, 1, 1, 2);
    layout->addWidget(chooseDirectory, 0, 3);
    layout->addWidget(explanation, 1, 0, 1, 4);
    layout->addWidget(prefixHeading, 2, 0);
    layout->addWidget(prefixEdit_, 2, 1);
    layout->addWidget(listHeading, 3, 0);
    layout->addWidget(makeList, 3, 1);
    layout->addWidget(listNote, 3, 2, 1, 2);
    layout->addWidget(list_, 4, 0, 2, 2);
    layout->addWidget(preview_, 4, 2, 1, 2);

    auto* selectedHeading = new QLabel(QStringLiteral("選択DF"), this);
    QPushButton* deleteFile = button(QStringLiteral("DF削除"), &CDFSrch::DeleteSelected);
    QPushButton* renameFile = button(QStringLiteral("DF名変更"), &CDFSrch::RenameSelected);
    QPushButton* viewFile = button(QStringLiteral("画像View"), &CDFSrch::ViewSelected);
    QPushButton* scanFiles = button(QStringLiteral("画像スキャン"), &CDFSrch::ScanListed);
    auto* closeAll = new QPushButton(QStringLiteral("画像Viewer\n一括クローズ"), this);
    closeAll->setAutoDefault(false);
    connect(closeAll, &QPushButton::clicked, this, [this] { notified_.notify(kNotifyCloseAllViewers); });
    auto* closeHeading = new QLabel(QStringLiteral("クローズ"), this);
    QPushButton* close = button(QStringLiteral("クローズ"), &CDFSrch::CloseDialog);
    auto* fileCommands = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{selectedHeading, deleteFile, renameFile, viewFile, scanFiles,
                                                           closeAll, closeHeading, close}) {
        fileCommands->addWidget(widget);
    }
    fileCommands->addStretch();
    layout->addLayout(fileCommands, 4, 4, 2, 1);

    auto* conditions = new QGroupBox(QStringLiteral("サーチ条件"), this);
    auto* digitsLabel = new QLabel(QStringLiteral("桁数"), conditions);
    auto* outputsLabel = new QLabel(QStringLiteral("出力画像"), conditions);
    digitsLabel->setBuddy(digits_);
    outputsLabel->setBuddy(outputs_);
    QPushButton* search = button(QStringLiteral("選択DF数字列サーチ"), &CDFSrch::SearchSelected);
    auto* conditionLayout = new QGridLayout(conditions);
    conditionLayout->addWidget(digitsLabel, 0, 0);
    conditionLayout->addWidget(digits_, 0, 1);
    conditionLayout->addWidget(outputsLabel, 0, 2);
    conditionLayout->addWidget(outputs_, 0, 3);
    conditionLayout->addWidget(frame_, 1, 0, 1, 4);
    conditionLayout->addWidget(search, 0, 4, 2, 1);
    layout->addWidget(conditions, 5, 2, 1, 2);

    // Reading order, but for the directory search, which follows the two edits since Tab in
    // the directory edit goes straight on to the prefix: the list on the left, the conditions
    // below the preview, then the column of file commands.
    widgets::SetTabChain({directoryEdit_, prefixEdit_, chooseDirectory, makeList, list_, digits_, outputs_, frame_,
                          search, deleteFile, renameFile, viewFile, scanFiles, closeAll, close});

    directory_ = monitor::PathFieldText(settings_.dataFileDir);
    directoryEdit_->setText(Q(directory_));
    show();
}

void CDFSrch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog can be hidden and shown again, so it is placed only the first time and afterwards
    // stays where the user moved it.
    if (placed_) {
        return;
    }
    placed_ = true;
    // Towards the screen's lower right, keeping the size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        // Leaves a tenth of the dialog's width free at the right. On a screen 1920 wide, a dialog
        // of 800 with a frame of 1 gets x = 1920 - 880 - 1 = 1039. A dialog too large for the
        // screen would give a negative value, which is raised to 0 below so that its top-left
        // corner stays visible.
        const int x = area.width() - width() * 11 / 10 - frameWidth;
        const int y = (area.height() + captionHeight) * 9 / 10 - height();
        move(area.left() + std::max(x, 0), area.top() + std::max(y, 0));
    }
}

void CDFSrch::Tell(const QString& text, const QString& caption) {
    widgets::ShowMessage(this, text, caption);
}

// Returns true when there was a refusal and its message has been shown, so callers leave at once
// on true.
bool CDFSrch::Refuse(const std::optional<DfRefusal>& refusal) {
    if (refusal) {
        Tell(Q(refusal->text), Q(refusal->caption));
        return true;
    }
    return false;
}

void CDFSrch::ReadEdits() {
    directory_ = directoryEdit_->text().toStdString();
    prefix_ = prefixEdit_->text().toStdString();
}

void CDFSrch::ReadControls() {
    digitCount_ = digits_->currentIndex() + 2;
    outputType_ = outputs_->currentIndex();
    frameFlag_ = frame_->isChecked();
}

void CDFSrch::StoreDirectory() {
    std::string message;
    // A directory that cannot be stored is reported, but directory_ keeps it, so the dialog goes
    // on working with it while the setting is not updated from it.
    if (!monitor::StorePathField(settings_.dataFileDir, directory_, &message)) {
        Tell(Q(message), kConfirm);
    }
}

void CDFSrch::ChooseDirectory() {
    ReadEdits();
    QFileDialog dialog(this, QString(), Q(monitor::PathFieldText(settings_.dataFileDir)),
                       QStringLiteral("bmp (*.bmp);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("directoryDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(prefixEdit_->text() + QStringLiteral("*.bmp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    // The user picks a file, but only its directory is wanted. "/data/a.bmp" gives "/data", and
    // "/a.bmp" gives an empty string, which becomes "/" below.
    std::string directory = chosen.substr(0, chosen.find_last_of('/'));
    while (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    directory_ = directory.empty() ? "/" : directory;
    directoryEdit_->setText(Q(directory_));
    StoreDirectory();
    // The old lines belong to the former directory, so the rows, the entries and the preview are
    // emptied together. A new list appears only when MakeList runs.
    list_->clear();
    entries_.clear();
    preview_->ShowFile({});
}

// Reads the edits again each time, so a listing after a delete or rename follows what the edits
// hold at that moment. The old list is dropped before the prefix is checked, so a refused prefix
// leaves an empty list.
void CDFSrch::MakeList() {
    ReadEdits();
    list_->clear();
    entries_.clear();
    if (Refuse(PrefixRefusal(prefix_))) {
        return;
    }
    // entries_ is complete before the first row is added, and row i stands for entries_[i].
    // Sorting or filtering only one of the two would make the commands act on the wrong file.
    entries_ = ListDataFiles(directory_, prefix_);
    for (const DfEntry& entry : entries_) {
        list_->addItem(Q(entry.line));
    }
    if (!entries_.empty()) {
        SelectLine(0);
    } else {
        preview_->ShowFile({});
    }
}

void CDFSrch::SelectLine(int row) {
    list_->setCurrentRow(row);
    // currentRowChanged is emitted only when the row really changes, so the handler is also called
    // directly. It may run twice, which just loads the same preview again.
    SelectionChanged();
}

void CDFSrch::SelectionChanged() {
    const int row = list_->currentRow();
    // Clearing the list can signal row -1, and then nothing is updated. selectedPath_ keeps its
    // former value in that case, which is why the commands test entries_ and the current row
    // before they use it.
    if (entries_.empty() || row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    selectedPath_ = JoinDfPath(directory_, entries_[static_cast<std::size_t>(row)].name);
    setWindowTitle(Q(selectedPath_));
    preview_->ShowFile(Q(selectedPath_));
}

bool CDFSrch::RequestFromSelection(int notification) {
    if (entries_.empty() || list_->currentRow() < 0) {
        Tell(kNothingSelected, kConfirm);
        return false;
    }
    if (Refuse(PathRefusal(selectedPath_))) {
        return false;
    }
    // A separate copy, so moving the selection later does not alter the path of the request. The
    // path and the controls are stored before the notification because the receiver is told only a
    // number.
    requestPath_ = selectedPath_;
    ReadControls();
    notified_.notify(notification);
    return true;
}

void CDFSrch::ViewSelected() {
    RequestFromSelection(kNotifyViewFile);
}

void CDFSrch::SearchSelected() {
    RequestFromSelection(kNotifySearchDigits);
}

void CDFSrch::ScanListed() {
    // Only a filled list is needed here, not a selected line. requestPath_ is left as it was, and
    // the path length is not checked.
    if (entries_.empty()) {
        Tell(kNothingSelected, kConfirm);
        return;
    }
    ReadControls();
    notified_.notify(kNotifyScanFiles);
}

void CDFSrch::DeleteSelected() {
    const int row = list_->currentRow();
    if (entries_.empty() || row < 0) {
        Tell(kNothingSelected, kConfirm);
        return;
    }
    if (widgets::ShowMessage(this, QStringLiteral("指定ファイルを削除していいですか？"), Q(selectedPath_),
                             PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    // Taken before MakeList replaces entries_, because SelectionAfterDelete needs the size of the
    // old list.
    const int countBefore = static_cast<int>(entries_.size());
    std::error_code error;
    // remove() returns false without setting an error when the file does not exist, so both
    // results are tested and a file that has already gone is also reported.
    if (!std::filesystem::remove(selectedPath_, error) || error) {
        Tell(QStringLiteral("ファイルを削除できませんでした\n") + Q(selectedPath_) + QLatin1Char('\n') +
                 QString::fromLocal8Bit(error.message()),
             kConfirm);
        return;
    }
    MakeList();
    // Deleting row 1 of 5 selects row 1 again, which is now the following file. Deleting row 4 of
    // 5 selects row 3, and deleting the only row gives -1.
    const int next = SelectionAfterDelete(row, countBefore);
    // The new list comes from the directory and the edits as they are now, so it can be shorter
    // than countBefore - 1. An index beyond it clears the selection that MakeList placed on the
    // first row.
    if (next >= 0 && next < static_cast<int>(entries_.size())) {
        SelectLine(next);
    } else {
        list_->setCurrentRow(-1);
    }
}

void CDFSrch::RenameSelected() {
    const int row = list_->currentRow();
    if (entries_.empty() || row < 0) {
        Tell(kNothingSelected, kConfirm);
        return;
    }
    // A copy, not a reference, so it does not depend on entries_, which MakeList fills anew.
    const std::string oldName = entries_[static_cast<std::size_t>(row)].name;
    const std::string oldPath = JoinDfPath(directory_, oldName);
    CDFRename rename(Q(oldName), this);
    rename.setFont(font());
    if (rename.exec() != QDialog::Accepted) {
        return;
    }
    const std::string newName = rename.name().toStdString();
    // An unchanged name is refused here as well, because the file's own entry is in the list.
    if (Refuse(RenameTargetRefusal(newName, directory_, entries_))) {
        return;
    }
    const std::string newPath = JoinDfPath(directory_, newName);
    std::error_code error;
    // A rename over an existing file would replace it: refused like a listed name.
    if (std::filesystem::exists(newPath, error)) {
        Tell(QStringLiteral("同一名のファイルが存在します。"), QStringLiteral("書替えできません"));
        return;
    }
    // The call sets `error` anew, so a value left by exists() does not carry over into the test
    // below.
    std::filesystem::rename(oldPath, newPath, error);
    if (error) {
        Tell(QStringLiteral("ファイル名を変更できませんでした\n") + Q(oldPath) + QLatin1Char('\n') +
                 QString::fromLocal8Bit(error.message()),
             kConfirm);
        return;
    }
    Tell(QStringLiteral("ファイル名を書替えました"), QStringLiteral("リストを更新表示します"));
    MakeList();
    // Looks for the file's new place, as the list is sorted by name. If the new name no longer
    // matches the prefix or the ending, it is not found, and the first line that MakeList selected
    // stays.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == newName) {
            SelectLine(static_cast<int>(i));
            break;
        }
    }
}

// Reached from the close button and from closeEvent, and closed_ lets only the first call through,
// so the notification goes out once. The receiver is notified while the dialog still exists.
// Deletion is deferred with deleteLater because this can run inside a signal of the dialog's own
// button.
void CDFSrch::CloseDialog() {
    if (closed_) {
        return;
    }
    closed_ = true;
    notified_.notify(kNotifyDataFileDialogClosed);
    hide();
    deleteLater();
}

void CDFSrch::closeEvent(QCloseEvent* event) {
    event->accept();
    CloseDialog();
}

// Replaces QDialog's own accept so that the dialog is only hidden. The conditions are stored
// first, no notification is sent, and closed_ stays false, so it can be shown again.
void CDFSrch::accept() {
    ReadControls();
    hide();
}

// Escape arrives here through QDialog::keyPressEvent. Unlike accept, it leaves the stored
// conditions as they were.
void CDFSrch::reject() {
    hide();
}

void CDFSrch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // No button is auto-default, so Enter presses the button that has the focus. With the
        // focus elsewhere it hides the dialog through accept. Enter in the two edits does not get
        // this far, as eventFilter consumes it.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
        } else {
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CDFSrch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != directoryEdit_ && watched != prefixEdit_)) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto focusEdit = [](QLineEdit* edit) {
        edit->setFocus();
        edit->selectAll();
    };
    // Tab and Enter complete an edit: the directory is stored and the focus moves to the prefix,
    // or the prefix starts a listing. Shift+Tab arrives as Key_Backtab and so keeps its usual
    // effect.
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
        ReadEdits();
        if (watched == directoryEdit_) {
            StoreDirectory();
            focusEdit(prefixEdit_);
        } else {
            MakeList();
            // Tab goes on past the prefix edit, so the rest of the dialog stays within reach.
            if (key == Qt::Key_Tab) {
                focusNextChild();
            }
        }
        // The key is consumed. Otherwise Tab would move the focus a second time, and Enter would
        // reach keyPressEvent and hide the dialog.
        return true;
    }
    // Up and Down move between the two edits and select the whole text, so typing replaces it.
    // Pressing Up in the directory edit just selects its text again.
    if (key == Qt::Key_Up) {
        focusEdit(directoryEdit_);
    } else if (key == Qt::Key_Down) {
        focusEdit(prefixEdit_);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zanto::offline::ui
