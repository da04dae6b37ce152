// The voice-file tools under an X server: the path search through Qt's file dialog and the
// rescan, the list check's fields, and the play test's list, double click and drops, with
// what was played recorded from the null sink.
#include "monitor/command_ids.h"
#include "monitor/menu_command_ids.h"
#include "monitor/monitor_session.h"
#include "monitor/paths.h"
#include "monitor/settings.h"
#include "monitor/ui/main_frame.h"
#include "monitor/ui/no_srch.h"
#include "monitor/ui/zanto_view.h"
#include "platform/wav_player.h"
#include "speech/speech_channel.h"
#include "speech/ui/wav_file_dialog.h"
#include "speech/ui/wav_list_dialog.h"
#include "speech/ui/wav_list_fields.h"
#include "speech/ui/wav_path_dialog.h"
#include "speech/ui/wav_test_dialog.h"
#include "speech/ui/wav_tools.h"
#include "speech/voice_files.h"
#include "tests/support/modal_steps.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zanto::speech::ui {
namespace {

using zanto::testing::MessageBoxAnswerer;
using zanto::testing::ModalSteps;

// Empty files stand for voice files wherever only their names count.
void Touch(const QString& dir, const QStringList& names) {
    for (const QString& name : names) {
        QFile file(QDir(dir).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
}

// Both ends are included and numbers are padded to three digits: Numbered(100, 900, 100) gives the
// nine names 100.wav, 200.wav and so on to 900.wav. The width is a minimum, so a larger number
// would keep its digits.
QStringList Numbered(int from, int to, int step = 1, const char* extension = "wav") {
    QStringList names;
    for (int n = from; n <= to; n += step) {
        names << QStringLiteral("%1.%2").arg(n, 3, 10, QLatin1Char('0')).arg(QLatin1String(extension));
    }
    return names;
}

// A control that does not exist gives "<missing>", so that a wrong id cannot pass for a label with
// empty text.
QString Text(const QWidget& dialog, int controlId) {
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("control%1").arg(controlId));
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

// Looks at the condition every 20 ms and lets the event loop run in between. Running out of time
// is not reported, so the caller has to check the result itself.
void WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
    for (int waited = 0; waited < ms && !condition(); waited += 20) {
        QTest::qWait(20);
    }
}

TEST(WavListCheck, ShowsEachGroupAndTheVerdictOfTheLastScan) {
    zanto::testing::TestApp();
    QTemporaryDir dir;
    // 000 to 100, the thousand and the miss file; 200 to 900 missing; 101 and 250 besides.
    Touch(dir.path(), Numbered(0, 100, 1, "WAV") +
                          QStringList{"1000.wav", "MISS.WAV", "101.wav", "250.wav", "300.wav", "note.txt"});
    const WavInventory inventory = ScanWavDir(dir.path().toStdString(), nullptr);
    CWavList dialog(inventory, dir.path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WAV DF リストチェック"));
    EXPECT_EQ(Text(dialog, 162), QStringLiteral("○"));
    // 100 and 300 are there, but 200 and 400 to 900 are not, which crosses this one group. The
    // verdict in control 166 stays positive all the same: gaps in the hundreds do not prevent
    // voice output.
    EXPECT_EQ(Text(dialog, 163), QStringLiteral("Ｘ"));
    EXPECT_EQ(Text(dialog, 165), QStringLiteral("○"));
    EXPECT_EQ(Text(dialog, 164), QStringLiteral("○"));
    EXPECT_EQ(Text(dialog, 166), QStringLiteral("音声出力モニタ可"));
    EXPECT_EQ(Text(dialog, 253), dir.path());
    const auto* others = dialog.findChild<QComboBox*>(QStringLiteral("control167"));
    ASSERT_NE(others, nullptr);
    // 300.wav belongs to the hundreds although that group is incomplete, and note.txt is no voice
    // file, so neither is listed among the others.
    ASSERT_EQ(others->count(), 2);
    EXPECT_EQ(others->itemText(0), QStringLiteral("101.wav"));
    EXPECT_EQ(others->itemText(1), QStringLiteral("250.wav"));
    EXPECT_EQ(others->currentIndex(), 0);
}

TEST(WavListCheck, AnEmptyOrMissingDirectoryIsCrossedEverywhere) {
    QTemporaryDir dir;
    // Only the hundreds exist. The 100.wav among them does not fill the low group, which still
    // lacks 000 to 099.
    Touch(dir.path(), Numbered(100, 900, 100));
    // The first path does not exist at all: the scan has to return an inventory for it as well,
    // with the same crosses as for a directory that lacks those files.
    for (const QString& path : {dir.path() + "/nowhere", dir.path()}) {
        const WavListFields fields = BuildWavListFields(ScanWavDir(path.toStdString(), nullptr));
        EXPECT_EQ(fields.low, QStringLiteral("Ｘ"));
        EXPECT_EQ(fields.thousand, QStringLiteral("Ｘ"));
        EXPECT_EQ(fields.miss, QStringLiteral("Ｘ"));
        EXPECT_EQ(fields.verdict, QStringLiteral("不完全、音声出力不可"));
        EXPECT_TRUE(fields.others.isEmpty());
    }
    // The nine files 100 to 900 are enough for this group, whatever the others lack.
    EXPECT_EQ(BuildWavListFields(ScanWavDir(dir.path().toStdString(), nullptr)).hundreds, QStringLiteral("○"));
    EXPECT_EQ(DirectoryOf(QStringLiteral("/voice/045.wav")), QStringLiteral("/voice"));
    // Directly under the root the directory is "/" and not an empty string.
    EXPECT_EQ(DirectoryOf(QStringLiteral("/045.wav")), QStringLiteral("/"));
}

// The main view with a settings record, a program directory and shared blocks of its own.
class WavToolsTest : public ::testing::Test {
protected:
    // Settings are filled before the session is built on them, and the view and tools come after
    // the session they refer to. The closing rescan looks at the new, empty program directory, so
    // every test begins with wavReady at 0.
    void SetUp() override {
        zanto::testing::TestApp();
        ASSERT_TRUE(programDir_.isValid());
        ASSERT_TRUE(monitor::BuildPathsFrom(programDir_.path().toStdString()));
        monitor::SetDefaultSettings(settings_);
        // The process id keeps the shared block names apart from those of another test process
        // running at the same time.
        const std::string suffix = std::to_string(getpid());
        session_ = std::make_unique<monitor::MonitorSession>(
            settings_, monitor::SystemDevices(),
            monitor::SharedBlockNames{"ZantoWavTestArea" + suffix, "ZantoWavTestChannel" + suffix});
        view_ = std::make_unique<monitor::ui::CNoSrch>(*session_);
        tools_ = std::make_unique<WavTools>(*session_, view_.get(), programDir_.path());
        view_->setWavTools([this](int id) { tools_->Run(id); });
        session_->RescanWavDir();
    }

    // Reads the fixture's own record, which the session works on directly: a directory picked in
    // the dialog shows up here.
    QString WavDir() const { return QString::fromStdString(monitor::PathFieldText(settings_.wavDir)); }

    // Members are destroyed from the last to the first, so the tools go before the view and
    // session they point to, and the program directory goes last.
    QTemporaryDir programDir_;
    monitor::SetteiData settings_{};
    std::unique_ptr<monitor::MonitorSession> session_;
    std::unique_ptr<monitor::ui::CNoSrch> view_;
    std::unique_ptr<WavTools> tools_;
};

TEST_F(WavToolsTest, PickingAFileSetsItsDirectoryAndRescans) {
    QTemporaryDir voice;
    // On a case-sensitive file system 045.WAV and 045.wav are two files here. 200 to 900 are left
    // out, which does not keep the set from being ready.
    Touch(voice.path(), Numbered(0, 100, 1, "WAV") + QStringList{"1000.WAV", "Miss.wav", "045.wav"});
    ASSERT_EQ(session_->wavInventory().wavReady, 0);
    ASSERT_TRUE(view_->CommandEnabled(monitor::kCmdWavPathSearch));

    // The steps are registered before the command is given, because both dialogs open and close
    // inside view_->Command.
    ModalSteps steps;
    steps.On<CWavPath>([](CWavPath* prompt) {
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("入力、CSV DF格納パス設定"));
        // The button is looked up by its caption and clicked, rather than calling accept(), so
        // that its connection to the dialog is tested too.
        for (QPushButton* button : prompt->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("続行")) {
                button->click();
            }
        }
    });
    QString startedIn;
    QStringList filters;
    QString initialName;
    QStringList shown;
    const QString picked = QDir(voice.path()).filePath(QStringLiteral("045.wav"));
    MessageBoxAnswerer answers;
    steps.On<QFileDialog>(
        [&](QFileDialog* dialog) {
            startedIn = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            initialName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // The starting folder is the program's, as no WAV directory is set.
            dialog->setDirectory(voice.path());
            auto* model = dialog->findChild<QFileSystemModel*>();
            // QFileSystemModel reads a folder on a thread of its own and has no rows until that is
            // done. Without the wait the list of shown names could be empty.
            WaitUntil([&] { return model->rowCount(model->index(voice.path())) > 0; });
            const QModelIndex folder = model->index(voice.path());
            for (int row = 0; row < model->rowCount(folder); ++row) {
                shown << model->index(row, 0, folder).data().toString();
            }
            // As typed by the user into the name field.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picked);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own handling of the typed name still runs.
            static_cast<QDialog*>(dialog)->accept();
        },
        QStringLiteral("wavFileDialog"));
    // Clearing the field makes the file dialog fall back to the program directory, which startedIn
    // is compared with. The handlers above have not run yet at this point.
    memset(settings_.wavDir, 0, sizeof settings_.wavDir);
    view_->Command(monitor::kCmdWavPathSearch);

    EXPECT_TRUE(steps.done());
    EXPECT_TRUE(answers.seen().empty());
    EXPECT_EQ(startedIn, programDir_.path());
    EXPECT_EQ(filters, QStringList({"Wav files(*.wav)", "All files (*.*)"}));
    EXPECT_EQ(initialName, QStringLiteral("*.wav"));
    // The pattern *.wav has to show names ending in .WAV as well, since most of this set is
    // written that way.
    EXPECT_TRUE(shown.contains(QStringLiteral("000.WAV")) && shown.contains(QStringLiteral("045.wav")))
        << shown.join(' ').toStdString();
    EXPECT_EQ(WavDir(), voice.path());
    // Nothing in the test asks for a scan, so this value shows that picking the file led to one.
    EXPECT_EQ(session_->wavInventory().wavReady, 1);
}

TEST_F(WavToolsTest, CancellingEitherStepChangesNothing) {
    const QString before = WavDir();
    // The first round rejects the prompt and expects no file dialog after it; the second accepts
    // the prompt and rejects the file dialog.
    for (const bool atFileDialog : {false, true}) {
        ModalSteps steps;
        steps.On<CWavPath>([atFileDialog](CWavPath* prompt) { atFileDialog ? prompt->accept() : prompt->reject(); });
        if (atFileDialog) {
            steps.On<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        }
        view_->Command(monitor::kCmdWavPathSearch);
        EXPECT_TRUE(steps.done());
        EXPECT_EQ(WavDir(), before);
    }
}

// The voice set of the program directory, as the voice-set script leaves it.
QStringList VoiceSet() {
    // These are 1002 names: 000.wav to 999.wav, the thousand and the miss file.
    return Numbered(0, 999) + QStringList{"1000.WAV", "Miss.wav"};
}

// The list check opened before and after a set is made shows each time what is there.
TEST_F(WavToolsTest, TheListCheckScansTheDirectoryAgain) {
    QString shownDir;
    QStringList verdicts;
    // The first round finds the directory empty, the second finds it full. A dialog showing the
    // inventory from SetUp would give the negative verdict twice.
    for (const bool made : {false, true}) {
        if (made) {
            Touch(programDir_.path(), VoiceSet());
        }
        ModalSteps steps;
        steps.On<CWavList>([&](CWavList* dialog) {
            // The labels are copied while the dialog is open, as it may not be used after the
            // command has returned.
            shownDir = Text(*dialog, 253);
            verdicts << Text(*dialog, 166);
            dialog->accept();
        });
        view_->Command(monitor::kCmdWavListCheck);
        EXPECT_TRUE(steps.done());
    }
    EXPECT_EQ(shownDir, programDir_.path());
    EXPECT_EQ(verdicts, QStringList({"不完全、音声出力不可", "音声出力モニタ可"}));
}

// A set made while the view is up is seen without a command: the directory is followed.
TEST_F(WavToolsTest, ASetMadeWhileRunningIsSeenWithoutARestart) {
    ASSERT_EQ(session_->wavInventory().wavReady, 0);
    Touch(programDir_.path(), VoiceSet());
    // qWaitFor runs the event loop, without which no change notice would be delivered. Creating
    // the files can raise several notices with the set still incomplete, so the condition is tried
    // again until it holds or 5 s have passed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return session_->wavInventory().wavReady == 1; }, 5000));
    // And a file taken away again is missed.
    ASSERT_TRUE(QFile::remove(QDir(programDir_.path()).filePath(QStringLiteral("Miss.wav"))));
    // One required file less is enough to turn the state back.
    EXPECT_TRUE(QTest::qWaitFor([this] { return session_->wavInventory().wavReady == 0; }, 5000));
}

// The start command with voice output checks the set as it is now: here it gets past the
// set and stops only at the missing companion program.
TEST_F(WavToolsTest, TheStartCommandScansBeforeItChecksTheSet) {
    // The session was built before this change and still has to see it, as it reads the same
    // settings record.
    settings_.outputKind = monitor::kOutputVoice;
    Touch(programDir_.path(), VoiceSet());
    MessageBoxAnswerer answers;
    // The last scan asked for was SetUp's, of an empty directory, and nothing here waits for a
    // change notice. Getting past the set therefore depends on the command scanning for itself.
    view_->Command(monitor::kCmdMonitorStart);
    // Exactly one message: a complaint about the voice set would appear here in place of the one
    // about the program.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("起動ディレクトリに ZantoCall.exe が見つかりません"));
    EXPECT_FALSE(view_->flags().monitoring);
}

TEST(WavToolsMenu, TheMainWindowsCommandsOpenTheDialogs) {
    zanto::testing::TestApp();
    QTemporaryDir programDir;
    ASSERT_TRUE(monitor::BuildPathsFrom(programDir.path().toStdString()));
    monitor::SetteiData settings{};
    monitor::SetDefaultSettings(settings);
    const std::string suffix = std::to_string(getpid());
    monitor::MonitorSession session(settings, monitor::SystemDevices(),
                                    {"ZantoWavMenuArea" + suffix, "ZantoWavMenuChannel" + suffix});
    monitor::ui::CMainFrame frame(settings);
    auto* view = new monitor::ui::CNoSrch(session);
    frame.OpenDocument(view, new monitor::ui::CZantoView);
    const int commands[] = {monitor::kCmdWavPathSearch, monitor::kCmdWavPlayTest, monitor::kCmdWavListCheck,
                            monitor::kCmdVersionCheck};
    for (const int id : commands) {
        EXPECT_FALSE(frame.action(id)->isEnabled()) << id << " is greyed until its tools are there";
    }
    WavTools tools(session, view, programDir.path());
    view->setWavTools([&tools](int id) { tools.Run(id); });
    int versionChecks = 0;
    frame.setVersionCheck([&versionChecks] { ++versionChecks; });
    // Actions are asked for their state again after the tools and the version check have been set;
    // before that they were found greyed.
    frame.UpdateCommandStates();
    for (const int id : commands) {
        EXPECT_TRUE(frame.action(id)->isEnabled()) << id;
    }

    // The steps stand in the order in which the commands are triggered below. The version check
    // opens no dialog here and is counted by its callback instead.
    ModalSteps steps;
    steps.On<CWavPath>([](CWavPath* dialog) { dialog->reject(); });
    steps.On<CWavTest>([](CWavTest* dialog) { dialog->reject(); });
    steps.On<CWavList>([](CWavList* dialog) { dialog->accept(); });
    for (const int id : commands) {
        frame.action(id)->trigger();
    }
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(versionChecks, 1);
}

TEST(WavPlayTestDialog, ListsTheFilesByNameAndNamesThisDesktopsSoundSettings) {
    zanto::testing::TestApp();
    QTemporaryDir dir;
    // The files are created out of order, so the expected list cannot come from the order of
    // creation.
    Touch(dir.path(), {"660.wav", "962.wav", "164.wav", "1000.WAV", "Miss.wav", "045.wav", "readme.txt"});
    CWavTest dialog(dir.path(), platform::CreateWavPlayer());
    QStringList listed;
    for (int row = 0; row < dialog.fileList()->count(); ++row) {
        listed << dialog.fileList()->item(row)->text();
    }
    // This is not plain text order, which would put 1000.WAV between 045.wav and 164.wav. The
    // thousand follows the three-digit numbers, and the name without a number comes last.
    EXPECT_EQ(listed, QStringList({"045.wav", "164.wav", "660.wav", "962.wav", "1000.WAV", "Miss.wav"}));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("事前にスピーカの設定、およびデスクトップのサウンド設定が必要です。")))
        << texts.join('|').toStdString();
    // The texts are joined so that one search covers every label of the dialog.
    EXPECT_FALSE(texts.join('|').contains(QStringLiteral("Windows")));
}

// The play test plays through the session's sound server; what arrives is recorded.
class WavPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp returns at once and keeps the test body from running, so no tone files
        // are made in that case.
        if (!std::getenv("PULSE_SERVER") || !std::getenv("DISPLAY")) {
            GTEST_SKIP() << "needs the X server and PulseAudio server of scripts/session.sh";
        }
        zanto::testing::TestApp();
        // Each file has a pitch of its own, by which the recording tells what was played: 440 Hz
        // is 045.wav, 1200 Hz is 046.WAV and 2000 Hz is the file outside the listed directory.
        ASSERT_TRUE(zanto::testing::MakeTone(Path("045.wav"), 440, 0.6));
        ASSERT_TRUE(zanto::testing::MakeTone(Path("046.WAV"), 1200, 0.6));
        Touch(dir_.path(), {"readme.txt"});
        ASSERT_TRUE(zanto::testing::MakeTone(outside_.filePath("dropped.Wav").toStdString(), 2000, 0.6));
    }

    std::string Path(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    // Runs `act` while the null sink is recorded; the tones heard, in order.
    std::vector<int> Heard(const std::function<void()>& act) {
        // A fresh file each time: the recorder is ready once its file has data.
        zanto::testing::SinkRecorder recorder(
            dir_.filePath(QStringLiteral("recording%1.raw").arg(++recordings_)).toStdString());
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so a failed start is noted and the run goes on.
        EXPECT_TRUE(recorder.Start());
        act();
        // Starting a sound does not wait for its end. 1.5 s leaves room for a tone of 0.6 s and
        // the delay of the sink, and the event loop keeps running meanwhile.
        QTest::qWait(1500);
        std::vector<int> tones;
        for (const auto& run : zanto::testing::Sounds(zanto::testing::ToneRuns(recorder.Stop(), {440, 1200, 2000}))) {
            // Neighbouring runs of one pitch count once, so a tone broken by a short gap is not
            // taken for two: 440, 440, 1200 becomes {440, 1200}. The same file played twice in a
            // row therefore cannot be told from one playing.
            if (tones.empty() || tones.back() != run.hz) {
                tones.push_back(run.hz);
            }
        }
        return tones;
    }

    // Sends the two events a real drop consists of. The enter event must be accepted first, since
    // the window system would not offer the drop otherwise; the wait at the end lets work queued
    // by the drop run before the next one.
    void Drop(CWavTest& dialog, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        data.setUrls(urls);
        const QPoint centre = dialog.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &drop);
        QTest::qWait(100);
    }

    QTemporaryDir dir_;
    QTemporaryDir outside_;
    int recordings_ = 0;
};

TEST_F(WavPlayTest, ADoubleClickOrEnterPlaysTheFileAndDropsFollowTheRules) {
    CWavTest dialog(dir_.path(), platform::CreateWavPlayer());
    dialog.show();
    // The item positions and mouse events below need a window that has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Text(dialog, 171), dir_.path());
    QStringList listed;
    for (int row = 0; row < dialog.fileList()->count(); ++row) {
        listed << dialog.fileList()->item(row)->text();
    }
    EXPECT_EQ(listed, QStringList({"045.wav", "046.WAV"}));
    EXPECT_EQ(dialog.fileList()->currentRow(), 0);

    // Wakes the idle sink, so that the measured sounds arrive whole.
    Heard([&] { dialog.DropFiles({QString::fromStdString(Path("045.wav"))}); });

    MessageBoxAnswerer answers;
    const std::vector<int> clicked = Heard([&] {
        QListWidgetItem* item = dialog.fileList()->findItems(QStringLiteral("046.WAV"), Qt::MatchExactly).front();
        const QRect place = dialog.fileList()->visualItemRect(item);
        // A double click as the window system delivers it: press, release, then the
        // second press as a double click.
        QTest::mouseClick(dialog.fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseDClick(dialog.fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    });
    EXPECT_EQ(clicked, std::vector<int>{1200});
    // Enter on the current file plays it as well, for the keyboard.
    const std::vector<int> entered = Heard([&] { QTest::keyClick(dialog.fileList(), Qt::Key_Return); });
    EXPECT_EQ(entered, std::vector<int>{1200});

    const QString readme = dir_.filePath("readme.txt");
    // Three drops, one sound: two files at once are ignored without a message, the text file
    // brings a message and no sound, and the last one plays although its directory is not the
    // listed one.
    const std::vector<int> dropped = Heard([&] {
        Drop(dialog, {QString::fromStdString(Path("045.wav")), QString::fromStdString(Path("046.WAV"))});
        Drop(dialog, {readme});
        Drop(dialog, {outside_.filePath("dropped.Wav")});
    });
    EXPECT_EQ(dropped, std::vector<int>{2000});
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("ドロップファイル [%1] はWavファイルではありません。").arg(readme));

    // This name is too short and also lacks the right ending; the message about the length is the
    // one expected.
    dialog.DropFiles({QStringLiteral("/a.wa")});
    ASSERT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(answers.seen()[1].text, QStringLiteral("ドロップファイル [/a.wa] は短すぎます。"));

    // The name passes both checks, so the failure comes from the file itself, which does not
    // exist. The message has to name it.
    dialog.DropFiles({dir_.filePath("gone.wav")});
    ASSERT_EQ(answers.seen().size(), 3u);
    EXPECT_TRUE(answers.seen()[2].text.contains(QStringLiteral("gone.wav"))) << answers.seen()[2].text.toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("無題"));
}

} // namespace
} // namespace zanto::speech::ui
