// The version check dialog under an X server against the test HTTPS server: what it shows,
// the messages of each outcome, the save dialog and the progress dialog's cancel.
#include "https_test_server.h"
#include "tests/support/modal_steps.h"
#include "tests/support/qt_test_app.h"
#include "update/ui/version_dialog.h"
#include "update/update_server.h"
#include "update/version_check.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::update::ui {
namespace {

using zanto::testing::MessageBoxAnswerer;
using zanto::testing::ModalSteps;

// Looks the label up by object name: 182 becomes "control182". A label that is not found gives
// "<missing>", so the comparison fails with a readable text instead of a null pointer.
QString Text(const QWidget& dialog, int controlId) {
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("control%1").arg(controlId));
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

// Keeps the order in which the boxes were seen, so a comparison checks sequence as well as
// wording.
QStringList Texts(const MessageBoxAnswerer& answers) {
    QStringList texts;
    for (const auto& seen : answers.seen()) {
        texts << seen.text;
    }
    return texts;
}

// Each test gets its own server, configuration home and program folder. The environment variables
// lead the dialog to that server, so they must be set before a check starts.
class VersionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zanto::testing::TestApp();
        // Port 0 means the helper never reported one. A fatal failure in SetUp makes gtest skip
        // the test body.
        ASSERT_GT(server_.port(), 0);
        setenv("XDG_CONFIG_HOME", qPrintable(config_.path()), 1);
        setenv(kUpdateUrlVariable, qPrintable(server_.BaseUrl()), 1);
        setenv(kCaFileVariable, qPrintable(QDir(testing::CertificateDir()).filePath("ca.pem")), 1);
        // The latest version outlives a dialog, so a result from an earlier test would show up
        // here; 0 is displayed as "未Chk".
        SetLatestVersion(0);
    }
    void TearDown() override {
        unsetenv(kUpdateUrlVariable);
        unsetenv(kCaFileVariable);
    }

    // Opens the dialog, presses "チェック＆ＤＬ実行" and returns the latest version shown.
    QString Check() {
        CVersionC dialog(programDir_.path());
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(Text(dialog, 182), QStringLiteral("11.80"));
        // Message boxes and file dialogs opened by the check are modal, so the caller must have
        // its MessageBoxAnswerer and ModalSteps in place before calling Check(). Label 183 is read
        // straight after click() returns.
        dialog.findChild<QPushButton*>(QStringLiteral("control184"))->click();
        return Text(dialog, 183);
    }

    // The folder "new" is not made here; a test that stores the archive creates it first.
    QString Archive() const { return programDir_.filePath(QStringLiteral("new/Zanto.zip")); }

    testing::HttpsTestServer server_;
    QTemporaryDir config_;
    QTemporaryDir programDir_;
};

TEST_F(VersionDialogTest, ANewerVersionIsDownloadedIntoTheChosenFile) {
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), "<p>Latest Ver12.50 (2027)</p>\n");
    const QByteArray archive(1024 * 1024, 'z');
    server_.Put(QStringLiteral("LZH/Zanto.zip"), archive);
    QDir(programDir_.path()).mkpath(QStringLiteral("new"));

    // Answers the download question with yes; without that answer the save dialog step would have
    // nothing to act on.
    MessageBoxAnswerer answers(QStringLiteral("はい(&Y)"));
    ModalSteps steps;
    QString title;
    QString startedIn;
    QString proposed;
    steps.On<QFileDialog>(
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            startedIn = dialog->directory().absolutePath();
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog, so this
            // depends on the dialog not being a native one.
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Archive());
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // compile, and virtual dispatch still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        },
        QStringLiteral("zipSaveDialog"));
    {
        // Before any check the label shows the reset state. The block closes this dialog before
        // Check() opens another.
        CVersionC dialog(programDir_.path());
        EXPECT_EQ(Text(dialog, 183), QStringLiteral("未Chk"));
    }
    EXPECT_EQ(Check(), QStringLiteral("12.50"));
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(title, QStringLiteral("最新Zipファイルをダウンロードして保存"));
    EXPECT_EQ(startedIn, programDir_.path());
    EXPECT_EQ(proposed, QStringLiteral("Zanto.zip"));
    EXPECT_EQ(Texts(answers),
              QStringList({QStringLiteral("最新バージョンのZipファイルがあります、ダウンロードしますか？"),
                           QStringLiteral("最新バージョンのZipファイルを\n[%1]\nに格納しました。").arg(Archive())}));
    for (const auto& seen : answers.seen()) {
        EXPECT_EQ(seen.caption, QStringLiteral("確認"));
    }
    QFile stored(Archive());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of data.
    EXPECT_TRUE(stored.readAll() == archive);

    // The result stays for the rest of the run.
    CVersionC reopened(programDir_.path());
    EXPECT_EQ(Text(reopened, 183), QStringLiteral("12.50"));
}

TEST_F(VersionDialogTest, EachOutcomeOfTheCheckIsTold) {
    const QString notSet = QStringLiteral("バージョンチェックのサーバが設定されていません。");
    // The first page names the running version, 11.80, so nothing is offered. The second has no
    // "Ver" with a capital V, so it yields no version. Without a page two messages follow each
    // other: the HTTP error, then the failed check.
    const struct {
        const char* page; // nullptr: no page on the server
        const char* shown;
        QStringList messages;
    } cases[] = {
        {"Latest Ver11.80 (2014)\n", "11.80", {QStringLiteral("現在のソフトは最新バージョンです。")}},
        {"version 12.5\n", "未Chk", {QStringLiteral("最新バージョンの確認ができませんでした")}},
        {nullptr,
         "未Chk",
         {QStringLiteral("URL[%1/Zanto/ZTDL.htm] のオープンに失敗しました\nHTTP 404 File not found")
              .arg(server_.BaseUrl()),
          QStringLiteral("最新バージョンの確認ができませんでした")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page != nullptr ? c.page : "no page");
        // Removes the page of the previous round; otherwise the nullptr case would still find it
        // and get no 404.
        QFile::remove(QDir(server_.root()).filePath(QStringLiteral("Zanto/ZTDL.htm")));
        if (c.page != nullptr) {
            server_.Put(QStringLiteral("Zanto/ZTDL.htm"), c.page);
        }
        // A new answerer for each case, so that seen() holds the messages of this case alone.
        MessageBoxAnswerer answers;
        EXPECT_EQ(Check(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Texts(answers), c.messages);
    }

    // The configuration home is an empty temporary folder, so without the variable no server is
    // set at all.
    unsetenv(kUpdateUrlVariable);
    MessageBoxAnswerer answers;
    EXPECT_EQ(Check(), QStringLiteral("未Chk"));
    // Fatal, because the next line indexes the first entry. Only the start of the text is
    // compared, since more text follows it.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_TRUE(answers.seen()[0].text.startsWith(notSet)) << answers.seen()[0].text.toStdString();
}

TEST_F(VersionDialogTest, CancellingTheSaveDialogOrTheDownloadStoresNothing) {
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), "Ver13.00 new\n");
    // 3 MiB is 3 * 1024 * 1024 = 3145728 bytes, the total expected in the progress text below.
    server_.Put(QStringLiteral("LZH/Zanto.zip"), QByteArray(3 * 1024 * 1024, 'z'));
    QDir(programDir_.path()).mkpath(QStringLiteral("new"));
    {
        // First round: the save dialog is rejected. The block ends the life of this answerer and
        // these steps before the second round sets up its own.
        MessageBoxAnswerer answers(QStringLiteral("はい(&Y)"));
        ModalSteps steps;
        steps.On<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        Check();
        EXPECT_TRUE(steps.done());
        // The first message is the download question, the second reports the cancellation.
        ASSERT_EQ(answers.seen().size(), 2u);
        EXPECT_EQ(answers.seen()[1].text, QStringLiteral("ユーザー指示でＤＬを中断しました"));
    }
    // Through the slow path the download takes seconds: time to press the progress
    // dialog's cancel button.
    setenv(kUpdateUrlVariable, qPrintable(server_.BaseUrl() + "/slow"), 1);
    MessageBoxAnswerer answers(QStringLiteral("はい(&Y)"));
    ModalSteps steps;
    // This time a file is chosen, so the download starts and the progress dialog appears for the
    // next step.
    steps.On<QFileDialog>([this](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Archive());
        static_cast<QDialog*>(dialog)->accept();
    });
    QString progressText;
    steps.On<QProgressDialog>([&](QProgressDialog* progress) {
        // qWait keeps the event loop running, so the download can advance and update the label
        // before it is read.
        QTest::qWait(500);
        progressText = progress->labelText();
        for (QPushButton* button : progress->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("ｷｬﾝｾﾙ")) {
                button->click();
            }
        }
    });
    Check();
    EXPECT_TRUE(steps.done());
    // The byte count before the slash depends on timing, so only the total is checked.
    EXPECT_TRUE(progressText.contains(QStringLiteral(" / 3145728 バイト"))) << progressText.toStdString();
    ASSERT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(answers.seen()[1].text, QStringLiteral("ユーザー指示でＤＬを中断しました"));
    // Hidden files are listed too, so a partial download left under a dot name would also fail the
    // test.
    EXPECT_TRUE(QDir(programDir_.filePath(QStringLiteral("new"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace zanto::update::ui
