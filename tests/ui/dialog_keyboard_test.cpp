// Every dialog as a keyboard and screen-reader user meets it: Tab starts on the first
// field, reaches every control in reading order and comes back round, and each control is
// called by the label beside it; the plain top-level windows are windows to a screen reader.
#include "companion/call_mode.h"
#include "companion/ui/call_dialog.h"
#include "keyboard_walk.h"
#include "monitor/settings.h"
#include "monitor/ui/learned_dialog.h"
#include "offline/debug_log.h"
#include "offline/ui/debug_window.h"
#include "offline/ui/df_rename.h"
#include "offline/ui/df_srch.h"
#include "offline/ui/image_viewer.h"
#include "offline/viewer_slots.h"
#include "platform/wav_player.h"
#include "speech/speech_channel.h"
#include "speech/ui/wav_list_dialog.h"
#include "speech/ui/wav_path_dialog.h"
#include "speech/ui/wav_test_dialog.h"
#include "tests/support/monitor_fakes.h"
#include "tests/support/qt_test_app.h"
#include "update/ui/version_dialog.h"
#include "zone/ui/clip_view.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zanto {
namespace {

using testing::SpokenLabels;
using testing::TabStops;
using testing::TabWalk;

// Satisfies the constructors that need a receiver of notifications; the tests here look at focus
// and names, so what arrives is dropped.
class NoNotifications : public offline::ui::OfflineNotified {
public:
    void notify(int, int) override {}
};

// Gives each test a fresh directory, default settings and a silent receiver. A test's dialogs are
// locals or deleted in its body, so these members outlive them.
class DialogKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before the first widget is created.
        testing::TestApp();
        ASSERT_TRUE(dir_.isValid());
        // Sends per-user data lookups into the temporary directory, away from the real user's
        // files. The variable stays set for the process, and the next SetUp points it at its own
        // directory.
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
        monitor::SetDefaultSettings(settings_);
        // An empty file is enough to put one WAV name into the directory; it is closed when voice
        // goes out of scope.
        QFile voice(dir_.filePath(QStringLiteral("000.wav")));
        ASSERT_TRUE(voice.open(QIODevice::WriteOnly));
    }

    // Walks the window by Tab and checks the first focus, the reach and the spoken labels.
    void ExpectWalk(QWidget& window, const QStringList& expected) {
        // The label list fixes order and names, its first entry being the control that has the
        // focus first. The count against TabStops covers what a label list cannot show: a control
        // that accepts Tab but is not reached by the walk.
        const std::vector<QWidget*> walk = TabWalk(window);
        EXPECT_EQ(SpokenLabels(walk), expected);
        EXPECT_EQ(walk.size(), TabStops(window).size());
    }

    QTemporaryDir dir_;
    monitor::SetteiData settings_{};
    NoNotifications notified_;
};

TEST_F(DialogKeyboard, WavToolsDialogs) {
    speech::WavInventory inventory{};
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built and
        // cannot keep the focus.
        speech::ui::CWavList dialog(inventory, dir_.path());
        ExpectWalk(dialog,
                   {QStringLiteral("000.wav～099.wav"), QStringLiteral("100.wav～900.wav"),
                    QStringLiteral("上記以外の３桁wav"), QStringLiteral("1000.wav"), QStringLiteral("Miss.wav"),
                    QStringLiteral("総合判定"), QStringLiteral("格納ディレクトリ"), QStringLiteral("クローズ")});
    }
    {
        speech::ui::CWavTest dialog(dir_.path(), platform::CreateWavPlayer());
        ExpectWalk(dialog, {QStringLiteral("指定Dir"), QStringLiteral("指定Dir内Wav DF"), QStringLiteral("クローズ")});
    }
    {
        speech::ui::CWavPath dialog;
        ExpectWalk(dialog, {QStringLiteral("続行"), QStringLiteral("ｷｬﾝｾﾙ")});
    }
}

TEST_F(DialogKeyboard, VersionLearnedAndDataFileDialogs) {
    {
        update::ui::CVersionC dialog(dir_.path());
        ExpectWalk(dialog, {QStringLiteral("現バージョン"), QStringLiteral("最新バージョン"),
                            QStringLiteral("チェック＆ＤＬ実行"), QStringLiteral("OK")});
    }
    {
        // The screen and recognizer are declared before the dialog and so are destroyed after it.
        // The group of readers contributes a single entry to the walk, 内蔵(B), matching the Builtin
        // kind passed in.
        monitor::testing::ScriptedScreen screen;
        monitor::testing::ShadeRecognizer rules;
        // Tab enters the group of readers at the chosen one; the arrows move within it.
        monitor::ui::CLearnDlg dialog(settings_, screen, rules, monitor::ReaderKind::Builtin);
        ExpectWalk(dialog, {QStringLiteral("正しい数字(N):"), QStringLiteral("取込み(C)"), QStringLiteral("内蔵(B)"),
                            QStringLiteral("学習データ消去"), QStringLiteral("閉じる")});
    }
    {
        // Held through a QPointer, which turns null if the window deletes itself; the delete below
        // then does nothing instead of freeing it twice.
        QPointer<offline::ui::CDFSrch> dialog = new offline::ui::CDFSrch(settings_, notified_, nullptr);
        ExpectWalk(*dialog,
                   {QStringLiteral("DIR　指定"), QStringLiteral("DF検索用先頭文字列"), QStringLiteral("DIR サーチ"),
                    QStringLiteral("DF サーチ"), QStringLiteral("変換前画像ファイル"), QStringLiteral("桁数"),
                    QStringLiteral("出力画像"), QStringLiteral("結果 BMP DFに枠追加"),
                    QStringLiteral("選択DF数字列サーチ"), QStringLiteral("DF削除"), QStringLiteral("DF名変更"),
                    QStringLiteral("画像View"), QStringLiteral("画像スキャン"),
                    QStringLiteral("画像Viewer\n一括クローズ"), QStringLiteral("クローズ")});
        delete dialog;
    }
    {
        offline::ui::CDFRename dialog(QStringLiteral("a.bmp"), nullptr);
        ExpectWalk(dialog, {QStringLiteral("ファイル名"), QStringLiteral("更新"), QStringLiteral("ｷｬﾝｾﾙ")});
    }
}

TEST_F(DialogKeyboard, CompanionStatusWindow) {
    // The session is handed to the dialog and has to be declared first, so that it is still there
    // while the dialog is destroyed.
    companion::CompanionSession session(companion::CallMode::Standalone, companion::SystemPlayer());
    companion::CallDialog dialog(session);
    ExpectWalk(dialog, {QStringLiteral("アドレス"), QStringLiteral("OnMonitF"), QStringLiteral("WrCnt"),
                        QStringLiteral("PntWr"), QStringLiteral("PntRd"), QStringLiteral("StbyF"),
                        QStringLiteral("読出しＦ"), QStringLiteral("最終読上げ数"), QStringLiteral("モニタカウンタ"),
                        QStringLiteral("最新書込み数字"), QStringLiteral("エラー"), QStringLiteral("最終"),
                        QStringLiteral("再描画"), QStringLiteral("クローズ")});
}

TEST_F(DialogKeyboard, ViewersAndTheDebugWindowAreWindowsNamedByTheirCaptions) {
    offline::ViewerSlots viewerSlots;
    // Puts a small picture into slot 0 before the viewer is built: 2 by 2 pixels, 6 bytes per row,
    // 12 zero bytes in total, with the name a.bmp.
    viewerSlots.Fill(0, offline::BgrImage{2, 2, 6, std::vector<std::uint8_t>(12, 0)}, "a.bmp");
    offline::DebugLog log;
    // The three windows have no parent to delete them, so the loop below does it while the slots
    // and the log still exist.
    auto* viewer = new offline::ui::CGazoView(viewerSlots, notified_, nullptr);
    auto* debug = new offline::ui::CDebug(log, notified_, dir_.path(), nullptr);
    auto* clip = new zone::ui::CClipView([](int, int) {}, nullptr);
    // The element type is spelled out because the three pointers have different types and only
    // share the QWidget base.
    for (QWidget* window : std::initializer_list<QWidget*>{viewer, debug, clip}) {
        window->show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Window) << window->windowTitle().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), window->windowTitle());
        // Without this, an untitled window would pass the line above, with an empty name equal to
        // an empty caption.
        EXPECT_FALSE(window->windowTitle().isEmpty());
        delete window;
    }
}

} // namespace
} // namespace zanto
