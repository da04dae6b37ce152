// The offline tools of the real Zanto, as a user works them: the data-file search dialog
// opened with Shift+Ctrl+Alt and the start command, the digit search on a stored picture
// (result file, viewer, the number read aloud), the limit of ten viewers, and the monitor
// test's enlarged picture written where the file dialog was pointed. Buttons are pressed
// through the accessibility bus; screenshots land in the build tree's "screenshots".
#include "offline/bmp_format.h"
#include "tests/support/accessibility_bus.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"
#include "tests/support/zanto_programs.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace zanto::testing {
namespace {

const QString kDialogTitle = QStringLiteral("サーチDF指定 (*.bmp 限定) モーダレスのため親画面操作可");
const QString kIdle = QString::fromLatin1(kIdleTitle);
constexpr int kReadingMs = 90000;

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

std::string ViewerTitle(int slot, const std::string& name, int width, int height) {
    return "◆画像Viewer Sr[" + std::to_string(slot) + "] 表示[100 %] DF[" + name + "] ﾄﾞｯﾄ[" + std::to_string(width) +
           " x " + std::to_string(height) + "] ﾓｰﾀﾞﾚｽ,親画面操作可";
}

class OfflineToolsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
        TestApp();
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(accessibility.Start());
    }

    void StartZanto(const monitor::SetteiData& settings) {
        ASSERT_TRUE(dir.WriteSettings(settings));
        ASSERT_TRUE(zanto.Start(dir, accessibility.ProgramEnvironment())) << zanto.Output().toStdString();
    }

    // Presses a tool bar button of the main window with the given modifier keys held down.
    void PressWithKeysHeld(const QString& button, const QStringList& keys) {
        for (const QString& key : keys) {
            ASSERT_TRUE(Xdotool({"keydown", key}));
        }
        Settle(200);
        ASSERT_TRUE(PollUntil([&] { return accessibility.Press(kIdle, button); }, 20000))
            << button.toStdString() << " among "
            << accessibility.TextsInWindow(kIdle).join(QStringLiteral(" | ")).toStdString();
        Settle(1500);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            ASSERT_TRUE(Xdotool({"keyup", *key}));
        }
    }

    // Waits for a message box captioned `caption` and answers it with Return.
    void AnswerMessage(const std::string& caption, const std::vector<WindowId>& before) {
        const std::vector<WindowId> boxes = WaitForNewWindows(caption, before, 30000);
        ASSERT_EQ(boxes.size(), 1u) << caption;
        ASSERT_TRUE(PollUntil([&] { return WindowMapped(boxes.front()); }, 10000));
        Settle(300);
        ASSERT_TRUE(TypeKeys(boxes.front(), {"Return"}));
        ASSERT_TRUE(PollUntil([&] { return !WindowMapped(boxes.front()); }, 10000));
    }

    void Close() {
        ASSERT_TRUE(zanto.RequestClose());
        EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
    }

    ProgramDir dir;
    AccessibilityBus accessibility;
    ZantoRun zanto;
};

TEST_F(OfflineToolsEndToEnd, StoredPictureIsSearchedShownAndReadAloud) {
    // A voice set whose file for 345 has a tone of its own.
    const std::string voices = dir.File("voices");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(voices)));
    constexpr int kFiller = 300;
    constexpr int kTone345 = 1100;
    constexpr int kWarmUp = 1500;
    ASSERT_TRUE(MakeToneVoiceSet(voices, kFiller, {{345, kTone345}}));
    ASSERT_TRUE(MakeTone(dir.File("warm.wav"), kWarmUp, 0.3));
    const std::vector<int> tones = {kFiller, kTone345, kWarmUp};

    // The pictures: the number, another listed file and an earlier result file.
    const std::string pics = dir.File("pics");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pics)));
    const QString number = QStringLiteral(ZANTO_SOURCE_DIR "/tests/offline/fixtures/number_345.bmp");
    ASSERT_TRUE(QFile::copy(number, QString::fromStdString(pics + "/n345.bmp")));
    ASSERT_TRUE(QFile::copy(number, QString::fromStdString(pics + "/n9.bmp")));
    ASSERT_TRUE(QFile::copy(number, QString::fromStdString(pics + "/n1c.bmp")));

    monitor::SetteiData settings = dir.Settings(monitor::kOutputCsv, QRect(10, 10, 50, 20));
    settings.digitCount = 3;
    ASSERT_TRUE(monitor::StorePathField(settings.wavDir, voices));
    ASSERT_TRUE(monitor::StorePathField(settings.dataFileDir, pics));
    ASSERT_NO_FATAL_FAILURE(StartZanto(settings));

    SinkRecorder recorder(dir.File("record.raw"));
    ASSERT_TRUE(recorder.Start());
    auto heard = [&](int hz) { return HeardTone(dir.File("record.raw"), tones, hz); };
    ASSERT_TRUE(WakeNullSink(dir.File("record.raw"), tones, dir.File("warm.wav"), kWarmUp));

    // Shift+Ctrl+Alt with the start command opens the dialog instead of monitoring.
    ASSERT_NO_FATAL_FAILURE(PressWithKeysHeld(QStringLiteral("モニタ開始 (S)"), {"shift", "ctrl", "alt"}));
    const std::vector<WindowId> dialogs = WaitForNewWindows(kDialogTitle.toStdString(), {}, 30000);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(zanto.Monitoring());

    // Tab in the directory edit, Tab in the prefix edit: the list is made and its first
    // line selected, whose path becomes the caption.
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(dialogs.front()); }, 10000));
    Settle(500);
    ASSERT_TRUE(TypeKeys(dialogs.front(), {"Tab", "Tab"}));
    const std::string selected = pics + "/n345.bmp";
    ASSERT_TRUE(PollUntil([&] { return platform::WindowTitle(dialogs.front()) == selected; }, 20000))
        << platform::WindowTitle(dialogs.front());
    Settle(500);
    SaveScreen(QStringLiteral("e2e_data_file_dialog"));

    ASSERT_TRUE(accessibility.Press(QString::fromStdString(selected), QStringLiteral("選択DF数字列サーチ")));
    const std::vector<std::uint8_t> input = ReadAll(selected);
    ASSERT_GT(input.size(), 54u);
    const int width = static_cast<int>(offline::ReadLe32(input.data() + offline::kWidthOffset));
    const int height = static_cast<int>(offline::ReadLe32(input.data() + offline::kHeightOffset));
    const std::vector<WindowId> viewers = WaitForNewWindows(ViewerTitle(1, "n345c.bmp", width, height), {}, 60000);
    ASSERT_EQ(viewers.size(), 1u);
    const std::vector<std::uint8_t> result = ReadAll(pics + "/n345c.bmp");
    ASSERT_EQ(result.size(), input.size());
    EXPECT_EQ(result[0], 'B');
    EXPECT_EQ(result[1], 'M');
    EXPECT_EQ(offline::ReadLe16(result.data() + offline::kBitCountOffset), 24);
    EXPECT_EQ(offline::ReadLe32(result.data() + offline::kPixelOffsetOffset), 54u);
    ASSERT_TRUE(PollUntil([&] { return heard(kTone345); }, kReadingMs));
    const QStringList windows = accessibility.WindowNames();
    const auto debugWindow = std::ranges::find_if(
        windows, [](const QString& name) { return name.startsWith(QStringLiteral("デバッグ結果(")); });
    ASSERT_NE(debugWindow, windows.end()) << windows.join(QStringLiteral(" | ")).toStdString();
    // A screen reader announces both as windows with their captions.
    EXPECT_EQ(accessibility.WindowRole(*debugWindow), QStringLiteral("frame"));
    EXPECT_EQ(accessibility.WindowRole(QString::fromStdString(ViewerTitle(1, "n345c.bmp", width, height))),
              QStringLiteral("frame"));
    Settle(500);
    SaveScreen(QStringLiteral("e2e_search_result_viewer"));

    // Nine more views fill the ten slots; the eleventh is refused.
    for (int i = 2; i <= 10; ++i) {
        ASSERT_TRUE(accessibility.Press(QString::fromStdString(selected), QStringLiteral("画像View")));
        ASSERT_EQ(WaitForNewWindows(ViewerTitle(i, "n345.bmp", width, height), {}, 30000).size(), 1u) << i;
    }
    ASSERT_TRUE(accessibility.Press(QString::fromStdString(selected), QStringLiteral("画像View")));
    ASSERT_NO_FATAL_FAILURE(AnswerMessage("どれかをクローズしてください", {}));

    // "画像Viewer 一括クローズ" closes them all.
    ASSERT_TRUE(accessibility.Press(QString::fromStdString(selected), QStringLiteral("画像Viewer\n一括クローズ")));
    EXPECT_TRUE(PollUntil(
        [&] { return platform::FindWindowsByTitle(ViewerTitle(1, "n345c.bmp", width, height)).empty(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(OfflineToolsEndToEnd, MonitorTestWritesTheEnlargedPictureWhereTheDialogPoints) {
    NumberDisplay display;
    // Clear of the debug window, which opens at the top-left corner before the capture.
    ASSERT_TRUE(display.Start(QPoint(620, 600), QStringLiteral("1089")));
    ASSERT_NO_FATAL_FAILURE(StartZanto(dir.Settings(monitor::kOutputCsv, display.digits())));

    // The debug form: Shift+Alt with the monitor test opens the debug window.
    const std::vector<WindowId> before = platform::FindWindowsByTitle("確認");
    ASSERT_NO_FATAL_FAILURE(PressWithKeysHeld(QStringLiteral("モニタテスト (T)"), {"shift", "alt"}));
    // The test runs inside the press, which holds the accessibility bus: from here on the
    // windows are looked at through X11 only. The debug window is open with the empty log.
    const std::vector<WindowId> questions = WaitForNewWindows("確認", before, kReadingMs);
    ASSERT_EQ(questions.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(questions.front()); }, 10000));
    EXPECT_EQ(platform::FindWindowsByTitle("デバッグ結果( 0/0 Bytes 0/0 Lines)").size(), 1u);
    Settle(300);
    ASSERT_TRUE(TypeKeys(questions.front(), {"Return"})); // はい

    const std::vector<WindowId> saves = WaitForNewWindows("Bmp DF 書込みファイル指定", {}, 30000);
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(PollUntil([&] { return WindowMapped(saves.front()); }, 10000));
    Settle(800);
    const std::string target = dir.File("sample.bmp");
    ASSERT_TRUE(TypeKeys(saves.front(), {"ctrl+a"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", QString::fromStdString(target)}));
    ASSERT_TRUE(TypeKeys(saves.front(), {"Return"}));

    ASSERT_TRUE(PollUntil([&] { return ReadAll(target).size() > 54; }, 30000));
    const std::vector<std::uint8_t> written = ReadAll(target);
    const int width = static_cast<int>(offline::ReadLe32(written.data() + offline::kWidthOffset));
    const int height = static_cast<int>(offline::ReadLe32(written.data() + offline::kHeightOffset));
    EXPECT_EQ(offline::ReadLe16(written.data() + offline::kBitCountOffset), 24);
    EXPECT_EQ(written.size(), 54u + static_cast<std::size_t>(((width * 3 - 1) / 4 * 4 + 4) * height));
    EXPECT_GT(width, display.digits().width());
    const std::vector<WindowId> viewers = WaitForNewWindows(ViewerTitle(1, "sample.bmp", width, height), {}, 30000);
    ASSERT_EQ(viewers.size(), 1u);
    Settle(500);
    SaveScreen(QStringLiteral("e2e_sample_viewer"));
    ASSERT_NO_FATAL_FAILURE(AnswerMessage("確認", before)); // "モニタテストが完了しました"
    ASSERT_NO_FATAL_FAILURE(Close());

    monitor::SetteiData stored{};
    ASSERT_TRUE(dir.ReadSettings(&stored));
    EXPECT_EQ(monitor::PathFieldText(stored.lastBitmapPath), target);
}

} // namespace
} // namespace zanto::testing
