// The offline tools' windows on a real X server: the data-file search dialog with the
// digit search on a file, the image viewers and their slots, the debug window and the
// monitor test's bitmap write, driven in-process with the dialogs answered.
#include "file_dialog_answerer.h"
#include "monitor/settings.h"
#include "offline/bmp_format.h"
#include "offline/debug_log.h"
#include "offline/ui/debug_window.h"
#include "offline/ui/df_srch.h"
#include "offline/ui/image_viewer.h"
#include "offline/ui/offline_tools.h"
#include "tests/support/qt_test_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zanto::offline::ui {
namespace {

using zanto::testing::FileDialogAnswerer;
using zanto::testing::MessageBoxAnswerer;
using zanto::testing::SaveScreenshot;

// Ends with a slash because fixture names are appended to it directly.
const std::string kFixtures = ZANTO_SOURCE_DIR "/tests/engine/fixtures/";

// Gives an empty vector when the file cannot be opened, so callers check the size before they
// index. Binary mode keeps the bytes as stored.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches the whole text, and looks through every message the answerer has seen, so one from an
// earlier step of the same test also counts.
bool HasMessage(const MessageBoxAnswerer& answerer, const QString& text) {
    for (const auto& seen : answerer.seen()) {
        if (seen.text == text) {
            return true;
        }
    }
    return false;
}

// Sets up the tools with a small host window, default settings and an empty picture folder. The
// numbers the tools ask the host to show or speak are collected in shown_ and spoken_ instead of
// being displayed or played.
class OfflineToolsUi : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no window is created
        // without a display.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
        // Qt needs its application object before the first widget is created.
        zanto::testing::TestApp();
        dir_ = std::filesystem::temp_directory_path() /
               ("zanto-offline-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "pics");
        // The defaults come first so that they cannot replace the folder and digit count set after
        // them.
        monitor::SetDefaultSettings(settings_);
        ASSERT_TRUE(monitor::StorePathField(settings_.dataFileDir, (dir_ / "pics").string()));
        settings_.digitCount = 4;
        view_ = std::make_unique<QWidget>();
        view_->resize(300, 200);
        view_->show();
        OfflineHost host;
        host.view = view_.get();
        host.programDir = dir_.string();
        host.showReading = [this](const monitor::Reading& reading) { shown_.push_back(reading.value); };
        host.speak = [this](const monitor::Reading& reading) { spoken_.push_back(reading.value); };
        // settings_ and log_ are shared with the tools, not copied: the tests read lastBitmapPath
        // back from settings_ and append to log_ directly.
        tools_ = std::make_unique<OfflineTools>(settings_, host, log_);
    }
    void TearDown() override {
        // The tools go first because their host holds a plain pointer to the view. The directory
        // is removed once no window is left to use it.
        tools_.reset();
        view_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Copies a fixture into the folder the dialog lists, so that results, renames and deletions
    // touch the copy and not the source tree. An existing file of that name is replaced.
    std::filesystem::path Picture(const char* fixture, const std::string& name) {
        const std::filesystem::path path = dir_ / "pics" / name;
        std::filesystem::copy_file(kFixtures + fixture, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // Returns null when the dialog did not open, which callers assert on. The tools keep the
    // dialog, so the pointer must not be used after CloseDialog.
    CDFSrch* OpenDialogWithList() {
        tools_->OpenDataFileSearch();
        CDFSrch* dialog = tools_->dataFileDialog();
        if (dialog != nullptr) {
            dialog->MakeList();
        }
        return dialog;
    }

    std::filesystem::path dir_;
    monitor::SetteiData settings_{};
    DebugLog log_;
    std::unique_ptr<QWidget> view_;
    std::unique_ptr<OfflineTools> tools_;
    std::vector<int> shown_;
    std::vector<int> spoken_;
};

TEST_F(OfflineToolsUi, SearchOnAListedFileWritesShowsAndSpeaksItsNumber) {
    Picture("digits_bright.bmp", "ab1.bmp");
    Picture("digits_dark.bmp", "xab.bmp");
    CDFSrch* dialog = OpenDialogWithList();
    ASSERT_NE(dialog, nullptr);
    // Both names are listed, so no prefix is in force here, unlike in the listing test with "ab".
    EXPECT_EQ(dialog->findChild<QListWidget*>()->count(), 2);
    // Row 0 is ab1.bmp, as the list is sorted by name. Selecting a row puts the file's full path
    // in the title.
    dialog->findChild<QListWidget*>()->setCurrentRow(0);
    EXPECT_EQ(dialog->windowTitle().toStdString(), (dir_ / "pics" / "ab1.bmp").string());
    // Runs the event loop so that the window is painted before it is captured.
    QTest::qWait(200);
    SaveScreenshot(*dialog, QStringLiteral("offline_data_file_dialog"));

    // One call does the whole chain: it reads the picture, writes the result file beside it, opens
    // that in a viewer, logs the codes and hands the number to the host.
    dialog->SearchSelected();
    const std::vector<std::uint8_t> result = ReadAll(dir_ / "pics" / "ab1c.bmp");
    // Pixel data starts at byte 54, so a longer file also makes the header reads below valid.
    ASSERT_GT(result.size(), 54u);
    EXPECT_EQ(result[0], 'B');
    EXPECT_EQ(ReadLe32(result.data() + kPixelOffsetOffset), 54u);
    EXPECT_EQ(ReadLe16(result.data() + kBitCountOffset), 24);
    EXPECT_EQ(ReadLe32(result.data() + kFileSizeOffset), result.size());
    EXPECT_EQ(result.size(), ReadAll(dir_ / "pics" / "ab1.bmp").size());

    ASSERT_NE(tools_->viewer(0), nullptr);
    EXPECT_TRUE(
        tools_->viewer(0)->windowTitle().startsWith(QStringLiteral("◆画像Viewer Sr[1] 表示[100 %] DF[ab1c.bmp]")))
        << tools_->viewer(0)->windowTitle().toStdString();
    // The four codes 4 0 9 6 are joined into one number, in line with the digitCount of 4 from
    // SetUp, and the host is called once for each purpose.
    EXPECT_EQ(shown_, (std::vector<int>{4096}));
    EXPECT_EQ(spoken_, (std::vector<int>{4096}));
    ASSERT_NE(tools_->debugWindow(), nullptr);
    EXPECT_TRUE(tools_->debugWindow()->edit()->toPlainText().contains(
        QStringLiteral("ab1.bmp  rtn=0  codes=4 0 9 6  number=4096")))
        << tools_->debugWindow()->edit()->toPlainText().toStdString();
    QTest::qWait(200);
    SaveScreenshot(*tools_->viewer(0), QStringLiteral("offline_image_viewer"));
    SaveScreenshot(*tools_->debugWindow(), QStringLiteral("offline_debug_window"));

    // The result file is not listed; the scan reads every listed file into the log.
    dialog->MakeList();
    // The folder now holds three bitmaps, but ab1c.bmp counts as a result file.
    EXPECT_EQ(dialog->entries().size(), 2u);
    dialog->ScanListed();
    // The nine codes are compared without the rest of the line, so whatever follows them is not
    // checked.
    EXPECT_TRUE(tools_->debugWindow()->edit()->toPlainText().contains(
        QStringLiteral("xab.bmp  rtn=0  codes=0 2 3 4 5 6 7 8 9")));
    // Still the one number from SearchSelected: a scan writes to the log and speaks nothing.
    EXPECT_EQ(spoken_.size(), 1u);

    // Closing the dialog closes the debug window and every viewer, releasing the slots.
    dialog->CloseDialog();
    // Gives the event loop a turn before the window pointers are checked.
    QTest::qWait(50);
    EXPECT_EQ(tools_->dataFileDialog(), nullptr);
    EXPECT_EQ(tools_->debugWindow(), nullptr);
    EXPECT_EQ(tools_->viewer(0), nullptr);
    EXPECT_EQ(tools_->viewerSlots().FreeSlot(), 0);
    // Must exist before the call, which would otherwise wait on a message box nobody answers.
    MessageBoxAnswerer answers;
    tools_->SearchDigitsInFile();
    EXPECT_TRUE(HasMessage(answers, QStringLiteral("ファイルサーチダイアログがクローズしています。")));
}

TEST_F(OfflineToolsUi, TenViewersAreTheMostAndAFreedSlotIsTakenAgain) {
    const std::string path = Picture("digits_bright.bmp", "v.bmp").string();
    // The same file may be open in several viewers; each call takes a slot of its own.
    for (int i = 0; i < kViewerSlotCount; ++i) {
        tools_->OpenImageViewer(path);
    }
    EXPECT_TRUE(tools_->AllViewerSlotsInUse());
    MessageBoxAnswerer answers;
    tools_->OpenImageViewer(path);
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("これ以上Viewer を開けません"));
    EXPECT_EQ(answers.seen()[0].caption, QStringLiteral("どれかをクローズしてください"));

    // A search with every slot taken refuses before reading, without the debug window.
    Picture("digits_bright.bmp", "ab1.bmp");
    ASSERT_NE(OpenDialogWithList(), nullptr);
    tools_->dataFileDialog()->SearchSelected();
    EXPECT_TRUE(
        HasMessage(answers, QStringLiteral("これ以上Viewer を開けません\nどれかをクローズしてからやり直してください")));
    EXPECT_EQ(tools_->debugWindow(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pics" / "ab1c.bmp"));

    tools_->viewer(2)->CloseByCommand();
    QTest::qWait(50);
    // The accessor gives null for a closed viewer, and the next one opened lands in this index,
    // which its title counts from 1 as Sr[3].
    EXPECT_EQ(tools_->viewer(2), nullptr);
    tools_->OpenImageViewer(path);
    ASSERT_NE(tools_->viewer(2), nullptr);
    EXPECT_TRUE(tools_->viewer(2)->windowTitle().startsWith(QStringLiteral("◆画像Viewer Sr[3]")));
    // A path that names no file opens nothing and says nothing.
    tools_->viewer(5)->CloseByCommand();
    const std::size_t messages = answers.seen().size();
    // Slot 5 is free by now, so the missing file alone keeps a viewer from opening. With every
    // slot taken the call would show the refusal from above instead.
    tools_->OpenImageViewer((dir_ / "missing.bmp").string());
    EXPECT_EQ(tools_->viewerSlots().FreeSlot(), 5);
    EXPECT_EQ(answers.seen().size(), messages);

    tools_->CloseAllViewers();
    QTest::qWait(50);
    for (int i = 0; i < kViewerSlotCount; ++i) {
        EXPECT_EQ(tools_->viewer(i), nullptr);
    }
    EXPECT_EQ(tools_->viewerSlots().FreeSlot(), 0);
}

TEST_F(OfflineToolsUi, DeleteAndRenameKeepTheListRight) {
    for (const char* name : {"ab1.bmp", "ab2.bmp", "ab3.bmp"}) {
        Picture("digits_bright.bmp", name);
    }
    CDFSrch* dialog = OpenDialogWithList();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QListWidget*>();
    // Presses the yes button by its label, which confirms each deletion below.
    MessageBoxAnswerer answers(QStringLiteral("はい(&Y)"));
    // Deleting row 2 of three leaves no line to move up, so the selection goes to row 1.
    list->setCurrentRow(2);
    dialog->DeleteSelected();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pics" / "ab3.bmp"));
    ASSERT_EQ(dialog->entries().size(), 2u);
    EXPECT_EQ(list->currentRow(), 1);

    // A rename onto a file that exists but is not listed (a result file) is refused too.
    std::ofstream(dir_ / "pics" / "ab9c.bmp") << "keep";
    for (const char* taken : {"ab1.bmp", "ab9c.bmp"}) {
        // Selects ab2.bmp for each attempt, so that both refusals start from the same file.
        list->setCurrentRow(1);
        // Set up before RenameSelected, which blocks in the modal rename dialog; the timer then
        // fires inside that dialog's event loop. The name is captured by value because the lambda
        // runs later.
        QTimer::singleShot(100, [taken] {
            if (auto* rename = QApplication::activeModalWidget()) {
                if (auto* edit = rename->findChild<QLineEdit*>()) {
                    edit->setText(QString::fromLatin1(taken));
                }
                // activeModalWidget gives a plain QWidget, which has no accept of its own, so the
                // slot is called by name.
                QMetaObject::invokeMethod(rename, "accept");
            }
        });
        dialog->RenameSelected();
        EXPECT_TRUE(HasMessage(answers, QStringLiteral("同一名のファイルが存在します。"))) << taken;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "pics" / "ab2.bmp"));
    }
    // The four bytes of "keep" show that the refused rename did not overwrite the result file.
    EXPECT_EQ(ReadAll(dir_ / "pics" / "ab9c.bmp").size(), 4u);

    list->setCurrentRow(1);
    QTimer::singleShot(100, [] {
        if (auto* rename = QApplication::activeModalWidget()) {
            rename->findChild<QLineEdit*>()->setText(QStringLiteral("ab0 new.bmp"));
            QMetaObject::invokeMethod(rename, "accept");
        }
    });
    dialog->RenameSelected();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "pics" / "ab0 new.bmp"));
    EXPECT_TRUE(HasMessage(answers, QStringLiteral("ファイル名を書替えました")));
    ASSERT_EQ(dialog->entries().size(), 2u);
    // The row is taken from the list, not fixed at 1, because "ab0 new.bmp" sorts before ab1.bmp.
    // The selection has to follow the renamed file.
    EXPECT_EQ(dialog->entries()[static_cast<std::size_t>(list->currentRow())].name, "ab0 new.bmp");
    // The whole name, blank included, is handed on.
    dialog->ViewSelected();
    ASSERT_NE(tools_->viewer(0), nullptr);
    EXPECT_TRUE(tools_->viewer(0)->windowTitle().contains(QStringLiteral("DF[ab0 new.bmp]")));

    // Two deletions of row 0 empty the list: after the first the other file moves up to row 0,
    // after the second no row is left and the selection is -1.
    list->setCurrentRow(0);
    dialog->DeleteSelected();
    list->setCurrentRow(0);
    dialog->DeleteSelected();
    // ab9c.bmp is still in the folder, but as a result file it is not an entry.
    EXPECT_TRUE(dialog->entries().empty());
    EXPECT_EQ(list->currentRow(), -1);
    const std::size_t before = answers.seen().size();
    dialog->DeleteSelected();
    // With nothing selected there is one message, the refusal, and no question to confirm.
    ASSERT_EQ(answers.seen().size(), before + 1);
    EXPECT_EQ(answers.seen().back().text, QStringLiteral("ファイルが選択されていません"));
}

TEST_F(OfflineToolsUi, SampleBitmapIsWrittenRememberedAndShown) {
    // A 5 x 2 picture whose top-left pixel is red 10, green 20, blue 30.
    monitor::RgbRows picture(5 * 2 * 3, 200);
    picture[0] = 10;
    picture[1] = 20;
    picture[2] = 30;
    const std::filesystem::path target = dir_ / "pics" / "sample.bmp";
    // Both answerers are created before the call, which waits in the file dialog. The no button
    // matters for the second save, where the target exists.
    FileDialogAnswerer files(QString::fromStdString(target.string()));
    MessageBoxAnswerer answers(QStringLiteral("いいえ(&N)"));
    tools_->WriteSampleBitmap(picture, 5, 2);
    ASSERT_EQ(files.seen().size(), 1u);
    EXPECT_EQ(files.seen()[0].title, QStringLiteral("Bmp DF 書込みファイル指定"));
    // No bitmap has been saved yet, so the dialog starts in the host's program directory.
    EXPECT_EQ(files.seen()[0].directory.toStdString(), dir_.string());
    std::vector<std::uint8_t> written = ReadAll(target);
    // A row of 5 x 3 = 15 bytes is padded to 16, so the file has 54 + 2 x 16 = 86 bytes. The top
    // row is stored last, which puts the top-left pixel at 54 + 16 = 70, as blue, green, red.
    ASSERT_EQ(written.size(), 86u);
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + 70, written.begin() + 73),
              (std::vector<std::uint8_t>{30, 20, 10}));
    EXPECT_EQ(monitor::PathFieldText(settings_.lastBitmapPath), target.string());
    ASSERT_NE(tools_->viewer(0), nullptr);
    EXPECT_TRUE(tools_->viewer(0)->windowTitle().contains(QStringLiteral("DF[sample.bmp] ﾄﾞｯﾄ[5 x 2]")));

    // The next save proposes the remembered file; "いいえ" to the overwrite question
    // leaves the file and the remembered path alone.
    files.setAnswer(QString::fromStdString((dir_ / "sample.bmp").string()));
    // Has to exist before the save so that the overwrite question is asked; its three bytes are
    // counted again below.
    std::ofstream(dir_ / "sample.bmp") << "old";
    tools_->WriteSampleBitmap(picture, 5, 2);
    ASSERT_EQ(files.seen().size(), 2u);
    // The start folder is that of the last file written, not the program directory as in the first
    // save.
    EXPECT_EQ(files.seen()[1].directory.toStdString(), (dir_ / "pics").string());
    ASSERT_EQ(files.seen()[1].proposed.size(), 1);
    EXPECT_TRUE(files.seen()[1].proposed[0].endsWith(QStringLiteral("/sample.bmp")));
    ASSERT_FALSE(answers.seen().empty());
    EXPECT_EQ(answers.seen().back().text, QStringLiteral("ファイルが存在します。書き換えてもいいですか？"));
    EXPECT_EQ(answers.seen().back().caption,
              QStringLiteral("指定DF[%1]").arg(QString::fromStdString((dir_ / "sample.bmp").string())));
    EXPECT_EQ(ReadAll(dir_ / "sample.bmp").size(), 3u);
    // The remembered path changes when a file is written, not when one is merely chosen.
    EXPECT_EQ(monitor::PathFieldText(settings_.lastBitmapPath), target.string());

    // Cancelling writes nothing.
    files.setAnswer({});
    tools_->WriteSampleBitmap(picture, 5, 2);
    // Slot 0 still shows the first picture. Slot 1 being free shows that neither the refused nor
    // the cancelled save opened a viewer.
    EXPECT_EQ(tools_->viewerSlots().FreeSlot(), 1);
}

TEST_F(OfflineToolsUi, DebugWindowShowsAndSavesTheLog) {
    ASSERT_TRUE(tools_->OpenDebugWindow());
    CDebug* window = tools_->debugWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("デバッグ結果( 0/0 Bytes 0/0 Lines)"));
    EXPECT_EQ(window->geometry().size(), QSize(550, 700));
    // Appended straight to the shared log; the second OpenDebugWindow call brings the lines into
    // the window that is already open.
    log_.Append("ab");
    log_.Append(std::string("c\0d", 3));
    ASSERT_TRUE(tools_->OpenDebugWindow()); // open already: refreshed
    EXPECT_EQ(tools_->debugWindow(), window);
    // QPlainTextEdit gives line breaks back as a single newline, so the CR LF of the window text
    // is not seen here. The comparison stops before the zero byte.
    EXPECT_TRUE(window->edit()->toPlainText().startsWith(QStringLiteral("ab\nc")));

    const std::filesystem::path saved = dir_ / "log.txt";
    FileDialogAnswerer files(QString::fromStdString(saved.string()));
    MessageBoxAnswerer answers;
    window->SaveLog();
    ASSERT_EQ(files.seen().size(), 1u);
    EXPECT_EQ(files.seen()[0].title, QStringLiteral("Txt DF 書込みファイル指定"));
    const std::vector<std::uint8_t> bytes = ReadAll(saved);
    // Unlike the window, the file has a blank for the zero byte and keeps CR LF.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab\r\nc d\r\n");
    // log.txt is new, so the success message is the only one and no overwrite question comes
    // first.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("指定ファイルに書き込みました"));

    window->CloseByCommand();
    QTest::qWait(50);
    EXPECT_EQ(tools_->debugWindow(), nullptr);
}

} // namespace
} // namespace zanto::offline::ui
