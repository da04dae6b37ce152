/*
 * Carries out what the tool windows and the monitor test ask for, on shared state: the viewer
 * slots, the log and guarded pointers to the open windows. The windows send ids to notify(), which
 * picks the action; the file actions then read their input back from the dialog. A picture is put
 * into a free slot first, and a viewer is opened on it afterwards. Recognition results become log
 * lines, which the debug window shows once it is refreshed. Closing the dialog also closes the
 * debug window and the viewers.
 */
#include "offline/ui/offline_tools.h"

#include "offline/bitmap_decode.h"
#include "offline/bitmap_image_reader.h"
#include "offline/bitmap_writer.h"
#include "offline/debug_lines.h"
#include "offline/df_list.h"
#include "offline/file_recognition_run.h"
#include "offline/sample_bitmap_save.h"
#include "offline/ui/debug_window.h"
#include "offline/ui/df_srch.h"
#include "offline/ui/image_viewer.h"
#include "platform/desktop_texts.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <system_error>

namespace zanto::offline::ui {

namespace {

using widgets::Q;

const QString kConfirm = QStringLiteral("確認");
const QString kNoMoreViewersRetry =
    QStringLiteral("これ以上Viewer を開けません\nどれかをクローズしてからやり直してください");

// The engine's codes as the main view keeps them from a file: every code, not cut to the
// digit count.
monitor::Reading ReadingOf(const std::vector<std::int32_t>& codes) {
    monitor::Reading reading;
    monitor::ClearReading(reading);
    monitor::KeepAllDigits(reading, codes);
    monitor::DecodeReading(reading);
    return reading;
}

} // namespace

// The base class reads host.view before host is moved into host_, since bases are initialized
// first.
OfflineTools::OfflineTools(monitor::SetteiData& settings, OfflineHost host, DebugLog& log)
    : QObject(host.view), settings_(settings), host_(std::move(host)), log_(log) {}

// The windows refer to slots_, log_ or this object, so they are destroyed before the members go.
// The view may already have deleted some of them as its children; their QPointers are then null
// and delete does nothing.
OfflineTools::~OfflineTools() {
    for (QPointer<CGazoView>& viewer : viewers_) {
        delete viewer.data();
    }
    delete debug_.data();
    delete dialog_.data();
}

void OfflineTools::Tell(const QString& text, const QString& caption) {
    widgets::ShowMessage(host_.view, text, caption);
}

CGazoView* OfflineTools::viewer(int slot) const {
    return viewers_.at(static_cast<std::size_t>(slot)).data();
}

CDebug* OfflineTools::debugWindow() const {
    return debug_.data();
}

CDFSrch* OfflineTools::dataFileDialog() const {
    return dialog_.data();
}

bool OfflineTools::AllViewerSlotsInUse() {
    return slots_.AllInUse();
}

bool OfflineTools::OpenOrRefreshDebugWindow() {
    if (debug_) {
        debug_->Refresh();
        return true;
    }
    debug_ = new CDebug(log_, *this, Q(host_.programDir), host_.view);
    return debug_ != nullptr;
}

bool OfflineTools::OpenDebugWindow() {
    return OpenOrRefreshDebugWindow();
}

void OfflineTools::RefreshDebugText() {
    if (debug_) {
        debug_->Refresh();
    }
}

void OfflineTools::RefreshDebugWindow() {
    // The end of a debug monitor test: what the engine saw goes into the log first.
    const engine::StageResults stages = engine::ReadStageResults();
    // Codes are taken only when the run reached classification; otherwise the line gets result -1,
    // no codes and value -1.
    const bool read = stages.stageReached == engine::RunStage::Classified;
    const std::vector<std::int32_t> codes = read ? engine::Digits() : std::vector<std::int32_t>{};
    log_.Append(RunLine("モニタテスト", read ? 0 : -1, codes, read ? ReadingOf(codes).value : -1));
    AppendStageLines(log_, stages);
    RefreshDebugText();
}

void OfflineTools::OpenDataFileSearch() {
    // The dialog may be hidden rather than closed, so an existing one is brought back instead of
    // building a second.
    if (dialog_) {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new CDFSrch(settings_, *this, host_.view);
}

void OfflineTools::notify(int id, int argument) {
    switch (id) {
    case kNotifyDataFileDialogClosed:
        dialog_ = nullptr;
        if (debug_) {
            debug_->CloseQuietly();
            debug_ = nullptr;
        }
        for (QPointer<CGazoView>& viewer : viewers_) {
            if (viewer) {
                // This comes back into notify() with 208, which clears this array entry and
                // releases the slot, so the loop does neither itself.
                viewer->CloseByCommand();
            }
        }
        break;
    case kNotifyCloseAllViewers:
        CloseAllViewers();
        break;
    case kNotifyViewFile:
        if (dialog_) {
            OpenImageViewer(dialog_->requestPath());
        }
        break;
    case kNotifySearchDigits:
        SearchDigitsInFile();
        break;
    case kNotifyScanFiles:
        ScanListedFiles();
        break;
    case kNotifyViewerClosed:
        // The slot number comes from the sender, so its range is checked before it indexes the
        // array. A call that leaves the argument out means slot 0.
        if (argument >= 0 && argument < kViewerSlotCount) {
            viewers_[static_cast<std::size_t>(argument)] = nullptr;
            slots_.Release(argument);
        }
        if (host_.view != nullptr) {
            host_.view->update();
        }
        break;
    case kNotifyDebugWindowClosed:
        debug_ = nullptr;
        if (host_.view != nullptr) {
            host_.view->update();
        }
        break;
    default: // 247 (print the log) and 127 (dot distribution check) have no action
        break;
    }
}

// The window takes its slot from slots_.lastOpenedSlot(); the argument only says where its pointer
// is kept. Call this right after filling the same slot, so that the two agree.
void OfflineTools::OpenViewerOnSlot(int slot) {
    auto* window = new CGazoView(slots_, *this, host_.view);
    viewers_[static_cast<std::size_t>(slot)] = window;
}

void OfflineTools::OpenImageViewer(const std::string& path) {
    // The slot is looked for before the file is read, so no picture is decoded when there is
    // nowhere to put it.
    const int slot = slots_.FreeSlot();
    if (slot < 0) {
        Tell(QStringLiteral("これ以上Viewer を開けません"), QStringLiteral("どれかをクローズしてください"));
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    auto picture = LoadBitmapImage(path);
    if (!picture) {
        Tell(Q(picture.error().text), Q(picture.error().caption));
        return;
    }
    slots_.Fill(slot, std::move(picture.value()), FileNameOf(path));
    OpenViewerOnSlot(slot);
    if (host_.view != nullptr) {
        host_.view->update();
    }
}

void OfflineTools::CloseAllViewers() {
    // Viewers closed quietly send no 208, so the slot release and the pointer reset that notify()
    // would do are done here. A number of -1 marks a slot that needs no release.
    for (int slot = 0; slot < kViewerSlotCount; ++slot) {
        if (slots_.slot(slot).number != -1) {
            slots_.Release(slot);
        }
        QPointer<CGazoView>& viewer = viewers_[static_cast<std::size_t>(slot)];
        if (viewer) {
            viewer->CloseQuietly();
            viewer = nullptr;
        }
    }
}

void OfflineTools::SearchDigitsInFile() {
    if (!dialog_) {
        Tell(QStringLiteral("ファイルサーチダイアログがクローズしています。"), kConfirm);
        return;
    }
    // Checked before the run, because the converted picture needs a slot of its own to be shown.
    if (slots_.AllInUse()) {
        Tell(kNoMoreViewersRetry, kConfirm);
        return;
    }
    OpenOrRefreshDebugWindow();
    const std::string input = dialog_->requestPath();
    const std::string result = ConvertedFileName(input);
    if (auto refused = PathRefusal(result)) {
        Tell(Q(refused->text), Q(refused->caption));
        return;
    }
    auto run = RecognizeBitmapFile(input, dialog_->digitCount(), dialog_->outputType(), dialog_->frameFlag());
    if (!run) {
        Tell(Q(run.error().text), Q(run.error().caption));
        return;
    }
    const FileRecognitionRun& done = run.value();
    monitor::Reading reading;
    // A negative rc means there is no reading: the view is not given one, the log line gets value
    // -1 and nothing is spoken. The result image is still written and shown.
    if (done.rc >= 0) {
        reading = ReadingOf(done.codes);
        if (host_.showReading) {
            host_.showReading(reading);
        }
    }
    log_.Append(RunLine(FileNameOf(input), done.rc, done.codes, done.rc >= 0 ? reading.value : -1));
    AppendStageLines(log_, done.stages);
    if (!WriteWholeFile(result, done.resultImage)) {
        Tell(QStringLiteral("変換 BMP DF のオープンに失敗しました。"), QStringLiteral("中断します"));
    }
    const int slot = slots_.FreeSlot();
    if (slot < 0) {
        Tell(QStringLiteral("これ以上Viewer を開けません"), QStringLiteral("どれかをクローズしてください"));
        return;
    }
    // The viewer's picture comes from the image in memory, so the result file is not read back.
    auto picture = DecodeBitmapRows(done.resultImage, done.width, done.height, 24, {});
    if (picture) {
        slots_.Fill(slot, std::move(picture.value()), FileNameOf(result));
        OpenViewerOnSlot(slot);
    }
    if (host_.view != nullptr) {
        host_.view->update();
    }
    RefreshDebugText();
    if (done.rc >= 0 && host_.speak) {
        host_.speak(reading);
    }
}

void OfflineTools::ScanListedFiles() {
    if (!dialog_) {
        return;
    }
    OpenOrRefreshDebugWindow();
    const std::vector<DfEntry> entries = dialog_->entries();
    const std::string directory = dialog_->directory();
    const int digitCount = dialog_->digitCount();
    for (const DfEntry& entry : entries) {
        // Output type 3 and no frame are fixed here, whatever the dialog's controls say, and the
        // result images are neither saved nor shown.
        auto run = RecognizeBitmapFile(JoinDfPath(directory, entry.name), digitCount, 3, false);
        if (!run) {
            // Only the first line of the error text is logged, which keeps one line per file.
            // Without a line break find returns npos, and substr then keeps the whole text.
            log_.Append(entry.name + "  " + run.error().text.substr(0, run.error().text.find('\n')));
            continue;
        }
        const FileRecognitionRun& done = run.value();
        log_.Append(RunLine(entry.name, done.rc, done.codes, done.rc >= 0 ? ReadingOf(done.codes).value : -1));
    }
    RefreshDebugText();
}

void OfflineTools::WriteSampleBitmap(const monitor::RgbRows& picture, int width, int height) {
    const SaveDialogStart start = SampleSaveStart(monitor::PathFieldText(settings_.lastBitmapPath), host_.programDir);
    QFileDialog dialog(host_.view, QStringLiteral("Bmp DF 書込みファイル指定"), Q(start.directory),
                       QStringLiteral("bmp (*.bmp);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("sampleSaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is asked below, so Qt's own stays off; otherwise the user would be
    // asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one, so "a" comes back as "a.bmp" and the existence
    // test below sees the final name.
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (!start.fileName.empty()) {
        dialog.selectFile(Q(start.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().front();
    const std::string path = chosen.toStdString();
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        widgets::ShowMessage(host_.view, QStringLiteral("ファイルが存在します。書き換えてもいいですか？"),
                             QStringLiteral("指定DF[%1]").arg(chosen), PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    std::string message;
    // The path is stored before the picture is built. If it cannot be stored, the user is told and
    // the save goes on.
    if (!monitor::StorePathField(settings_.lastBitmapPath, path, &message)) {
        Tell(Q(message), kConfirm);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !DisplayDepthWritable(screen->depth())) {
        Tell(QStringLiteral("このタイプは BMPが粗く処理できません。"),
             QString::fromUtf8(platform::kDisplayDepthAdvice));
        return;
    }
    auto file = BuildBitmap24(width, height, picture, qRound(screen->logicalDotsPerInchX()),
                              qRound(screen->logicalDotsPerInchY()));
    if (!file) {
        Tell(Q(file.error().text), Q(file.error().caption));
        return;
    }
    if (!WriteWholeFile(path, file.value())) {
        return;
    }
    // The viewer reads the file just written, so it shows what is on disk; this needs a free slot.
    OpenImageViewer(path);
}

} // namespace zanto::offline::ui
