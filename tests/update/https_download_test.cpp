// The version check's transfers against a real HTTPS server on 127.0.0.1: the page, the
// archive byte for byte, and every way a transfer fails.
#include "https_test_server.h"
#include "platform/https_client.h"
#include "platform/system_proxy.h"
#include "recording_prompt.h"
#include "tests/support/core_app.h"
#include "update/version_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::update {
namespace {

using platform::HttpsClient;
using testing::ConnectProxy;
using testing::HttpsTestServer;
using testing::RecordingPrompt;

// Set up as Zanto's start sets it up: the system's proxy.
QCoreApplication& App() {
    platform::UseSystemProxy();
    return zanto::testing::TestCoreApp("update_https_test");
}

// The fixed seed makes the bytes the same on every run, and two calls with one size return equal
// archives. Varied bytes let a lost, repeated or swapped block show up in a comparison, which a
// constant fill would hide.
QByteArray Archive(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(11);
    for (char& byte : bytes) {
        byte = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty contents
// also fails when the file is missing.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest builds a new fixture for each test, so server contents, target folder and recorded
// prompts never carry over. Within one test they do persist, which is why the loops below clear
// prompt_.texts before each run.
class HttpsDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // A fatal failure in SetUp keeps the test body from running without a server port or a
        // target folder.
        ASSERT_GT(server_.port(), 0);
        ASSERT_TRUE(target_.isValid());
        // The environment belongs to the whole process; a proxy set in the calling shell would
        // otherwise reach the clients of these tests.
        unsetenv("https_proxy");
    }

    // The path needs its leading slash, while Put() takes names without one: "Zanto/ZTDL.htm" is
    // fetched as "/Zanto/ZTDL.htm".
    QUrl Url(const QString& path) const { return QUrl(server_.BaseUrl() + path); }
    QString Target() const { return target_.filePath(QStringLiteral("Zanto.zip")); }
    // Hidden files are listed too, so a partial download left under a dot name would be noticed.
    QStringList TargetFolder() const { return QDir(target_.path()).entryList(QDir::Files | QDir::Hidden); }
    QString CaFile() const { return QDir(testing::CertificateDir()).filePath(QStringLiteral("ca.pem")); }

    HttpsTestServer server_;
    QTemporaryDir target_;
    RecordingPrompt prompt_;
};

// The expected 12.5 is neither the first version on the page (11.80) nor the highest number (13.5,
// on a line spelled "version").
TEST_F(HttpsDownloadTest, TheLastVersionLineOfThePageCounts) {
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"),
                "<html>\r\nLatest Ver11.80 (2014)\r\nversion 13.5\r\n<p>Ver12.50 released</p>\r\n</html>\r\n");
    HttpsClient client(CaFile());
    EXPECT_DOUBLE_EQ(FetchLatestVersion(client, Url(QStringLiteral("/Zanto/ZTDL.htm")), prompt_), 12.5);
    EXPECT_TRUE(prompt_.texts.isEmpty()) << prompt_.texts.join('\n').toStdString();
}

TEST_F(HttpsDownloadTest, ThreeMegabytesArriveByteForByteWithProgress) {
    // The extra 17 bytes give 3145745, no multiple of 1024, so the transfer has to end on an
    // incomplete block.
    const QByteArray archive = Archive(3 * 1024 * 1024 + 17);
    server_.Put(QStringLiteral("LZH/Zanto.zip"), archive);
    HttpsClient client(CaFile());
    qint64 lastReceived = 0;
    qint64 announced = 0;
    int reports = 0;
    // Reports may repeat a count but never go back. The captured variables keep the values of the
    // last report, which must equal the full size.
    QObject::connect(&client, &HttpsClient::progress, [&](qint64 received, qint64 total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        announced = total;
        ++reports;
    });
    ASSERT_TRUE(DownloadFile(client, Url(QStringLiteral("/LZH/Zanto.zip")), Target(), prompt_))
        << prompt_.texts.join('\n').toStdString();
    EXPECT_TRUE(ReadFile(Target()) == archive);
    EXPECT_EQ(lastReceived, archive.size());
    EXPECT_EQ(announced, archive.size());
    // More than one report shows that progress comes during the transfer and not just once at its
    // end.
    EXPECT_GT(reports, 1);
    EXPECT_EQ(TargetFolder(), QStringList{QStringLiteral("Zanto.zip")});
}

// Each failure is told with its reason and leaves the target as it was: no partial
// file, and an older file of that name untouched.
TEST_F(HttpsDownloadTest, AFailedDownloadIsToldAndLeavesNoFile) {
    server_.Put(QStringLiteral("LZH/Zanto.zip"), Archive(3 * 1024 * 1024));
    // The text after the path is a piece of the message expected for it. The announced 209715201
    // is 200 * 1024 * 1024 + 1, one byte over the limit. The /hops/3 case shows that a redirect to
    // http is refused after several earlier redirects as well.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/LZH/missing.zip", "HTTP 404"},
        {"/status/500/LZH/Zanto.zip", "HTTP 500"},
        {"/cut/LZH/Zanto.zip", "途中で切れました"},
        {"/redirect-http/LZH/Zanto.zip", "https でない転送先 [http://"},
        {"/hops/3/redirect-http/LZH/Zanto.zip", "https でない転送先 [http://"},
        // Without an announced length a cut cannot be told from the end.
        {"/unsized-cut/LZH/Zanto.zip", "(Content-Length) を知らせないため"},
        {"/unsized/LZH/Zanto.zip", "(Content-Length) を知らせないため"},
        {"/announce/209715201/LZH/Zanto.zip", "200 MB を超えています"},
    };
    for (const auto& c : cases) {
        for (const bool olderFileThere : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (olderFileThere ? " over an older file" : ""));
            // The previous run may have left its older file here; removing a file that is absent
            // does no harm.
            QFile::remove(Target());
            if (olderFileThere) {
                // Leaving this block destroys the QFile, which flushes and closes it before the
                // download starts.
                QFile older(Target());
                ASSERT_TRUE(older.open(QIODevice::WriteOnly));
                older.write("older");
            }
            prompt_.texts.clear();
            HttpsClient client(CaFile());
            EXPECT_FALSE(DownloadFile(client, Url(QString::fromUtf8(c.path)), Target(), prompt_));
            // Fatal, because the next line indexes the first text.
            ASSERT_EQ(prompt_.texts.size(), 1);
            EXPECT_TRUE(prompt_.texts[0].contains(QString::fromUtf8(c.expected))) << prompt_.texts[0].toStdString();
            EXPECT_EQ(prompt_.captions[0], QStringLiteral("確認"));
            if (olderFileThere) {
                EXPECT_EQ(ReadFile(Target()), QByteArray("older"));
                EXPECT_EQ(TargetFolder(), QStringList{QStringLiteral("Zanto.zip")});
            } else {
                EXPECT_TRUE(TargetFolder().isEmpty()) << TargetFolder().join(' ').toStdString();
            }
        }
    }
}

TEST_F(HttpsDownloadTest, AnHttpErrorPageIsNeverReadForAVersion) {
    for (const int status : {404, 500}) {
        prompt_.texts.clear();
        HttpsClient client(CaFile());
        const QString path = QStringLiteral("/status/%1/Zanto/ZTDL.htm").arg(status);
        // 0 stands for no version found; the user is told why through the prompt.
        EXPECT_EQ(FetchLatestVersion(client, Url(path), prompt_), 0) << status;
        ASSERT_EQ(prompt_.texts.size(), 1);
        // Only the first line is compared here, as the reason follows on a later one. The
        // two-argument arg() fills both places in one pass, so a percent sign in the first value
        // is not taken for a placeholder.
        EXPECT_EQ(prompt_.texts[0].section('\n', 0, 0),
                  QStringLiteral("URL[%1%2] のオープンに失敗しました").arg(server_.BaseUrl(), path));
        EXPECT_TRUE(prompt_.texts[0].contains(QStringLiteral("HTTP %1").arg(status))) << prompt_.texts[0].toStdString();
    }
}

// The limit is tested on both sides: /hops/10 still yields 12.0, /hops/11 yields 0 and one
// message.
TEST_F(HttpsDownloadTest, UpToTenRedirectsToHttpsAreFollowed) {
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), "Ver12.00 new\n");
    for (const char* path : {"/redirect-https/Zanto/ZTDL.htm", "/hops/2/Zanto/ZTDL.htm", "/hops/10/Zanto/ZTDL.htm"}) {
        SCOPED_TRACE(path);
        prompt_.texts.clear();
        HttpsClient client(CaFile());
        EXPECT_DOUBLE_EQ(FetchLatestVersion(client, Url(QString::fromUtf8(path)), prompt_), 12.0);
        EXPECT_TRUE(prompt_.texts.isEmpty()) << prompt_.texts.join('\n').toStdString();
    }
    HttpsClient client(CaFile());
    EXPECT_EQ(FetchLatestVersion(client, Url(QStringLiteral("/hops/11/Zanto/ZTDL.htm")), prompt_), 0);
    ASSERT_EQ(prompt_.texts.size(), 1);
    EXPECT_TRUE(prompt_.texts[0].contains(QStringLiteral("転送が 10 回を超えました")))
        << prompt_.texts[0].toStdString();
}

TEST_F(HttpsDownloadTest, AVersionPageOverItsCapIsRefused) {
    // The appended line is 13 bytes long, so the page is exactly at the cap and big.htm one byte
    // over it. With the version at the very end, a page cut short would not yield 12.0.
    QByteArray page(kMaxVersionPageBytes - 13, ' ');
    page += "\nVer12.00 ok\n";
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), page);
    server_.Put(QStringLiteral("Zanto/big.htm"), page + "\n");
    // Announced, and found only while it arrives.
    for (const char* path : {"/Zanto/ZTDL.htm", "/unsized/Zanto/ZTDL.htm"}) {
        prompt_.texts.clear();
        HttpsClient client(CaFile());
        // Unlike an archive, a version page without an announced length is accepted as long as it
        // stays within the cap.
        EXPECT_DOUBLE_EQ(FetchLatestVersion(client, Url(QString::fromUtf8(path)), prompt_), 12.0) << path;
        EXPECT_TRUE(prompt_.texts.isEmpty()) << prompt_.texts.join('\n').toStdString();
    }
    for (const char* path : {"/Zanto/big.htm", "/unsized/Zanto/big.htm"}) {
        prompt_.texts.clear();
        HttpsClient client(CaFile());
        EXPECT_EQ(FetchLatestVersion(client, Url(QString::fromUtf8(path)), prompt_), 0) << path;
        ASSERT_EQ(prompt_.texts.size(), 1) << path;
        EXPECT_TRUE(prompt_.texts[0].contains(QStringLiteral("のオープンに失敗しました\n1 MB を超えています")))
            << prompt_.texts[0].toStdString();
    }
}

TEST_F(HttpsDownloadTest, ACertificateOfAnotherCaIsRefusedAndNothingIsWritten) {
    HttpsTestServer rogue(true);
    ASSERT_GT(rogue.port(), 0);
    // Both files exist on this server, so the failures below cannot come from a missing page.
    rogue.Put(QStringLiteral("LZH/Zanto.zip"), "payload");
    rogue.Put(QStringLiteral("Zanto/ZTDL.htm"), "Ver12.00 new\n");
    HttpsClient client(CaFile());
    EXPECT_EQ(FetchLatestVersion(client, QUrl(rogue.BaseUrl() + "/Zanto/ZTDL.htm"), prompt_), 0);
    EXPECT_FALSE(DownloadFile(client, QUrl(rogue.BaseUrl() + "/LZH/Zanto.zip"), Target(), prompt_));
    // One message for each of the two calls.
    ASSERT_EQ(prompt_.texts.size(), 2);
    for (const QString& text : prompt_.texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("のオープンに失敗しました\n"))) << text.toStdString();
    }
    EXPECT_TRUE(TargetFolder().isEmpty());
}

TEST_F(HttpsDownloadTest, WithoutTheExtraCaTheTestServerIsNotTrusted) {
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), "Ver12.00 new\n");
    // No CA file is passed. The page is there and would give 12.0, so the 0 shows that the other
    // tests depend on CaFile() to be let through.
    HttpsClient client;
    EXPECT_EQ(FetchLatestVersion(client, Url(QStringLiteral("/Zanto/ZTDL.htm")), prompt_), 0);
    EXPECT_EQ(prompt_.texts.size(), 1);
}

TEST_F(HttpsDownloadTest, AnUnreadableCaFileIsToldInsteadOfIgnored) {
    HttpsClient client(target_.filePath(QStringLiteral("no-such-ca.pem")));
    // The problem is known right after construction, before any request. The archive was never put
    // on the server, so a message naming the CA file shows that this problem is reported and not a
    // 404.
    EXPECT_FALSE(client.SetupProblem().isEmpty());
    EXPECT_FALSE(DownloadFile(client, Url(QStringLiteral("/LZH/Zanto.zip")), Target(), prompt_));
    ASSERT_EQ(prompt_.texts.size(), 1);
    EXPECT_TRUE(prompt_.texts[0].contains(QStringLiteral("no-such-ca.pem"))) << prompt_.texts[0].toStdString();
}

TEST_F(HttpsDownloadTest, ACancelledDownloadIsToldAndRemoved) {
    server_.Put(QStringLiteral("LZH/Zanto.zip"), Archive(2 * 1024 * 1024));
    HttpsClient client(CaFile());
    // The first progress report already cancels, from inside the signal. Later reports would call
    // Cancel() again, yet just one message may result.
    QObject::connect(&client, &HttpsClient::progress, &client, &HttpsClient::Cancel);
    EXPECT_FALSE(DownloadFile(client, Url(QStringLiteral("/slow/LZH/Zanto.zip")), Target(), prompt_));
    ASSERT_EQ(prompt_.texts.size(), 1);
    EXPECT_EQ(prompt_.texts[0], QStringLiteral("ユーザー指示でＤＬを中断しました"));
    EXPECT_TRUE(TargetFolder().isEmpty());
}

TEST_F(HttpsDownloadTest, TheSystemProxyCarriesTheRequest) {
    ConnectProxy proxy;
    ASSERT_GT(proxy.port(), 0);
    server_.Put(QStringLiteral("Zanto/ZTDL.htm"), "Ver12.30 via proxy\n");
    // The host name resolves nowhere: only the proxy, which sends every host to
    // 127.0.0.1, can reach it.
    setenv("https_proxy", qPrintable(QStringLiteral("http://127.0.0.1:%1").arg(proxy.port())), 1);
    HttpsClient client(CaFile());
    const QUrl url(
        QStringLiteral("https://%1:%2/Zanto/ZTDL.htm").arg(QLatin1String(testing::kProxiedHost)).arg(server_.port()));
    EXPECT_DOUBLE_EQ(FetchLatestVersion(client, url, prompt_), 12.3) << prompt_.texts.join('\n').toStdString();
    // Cleared before the last check, so the setting does not outlive this test in the process.
    unsetenv("https_proxy");
    // The log ties the fetched version to the proxy: it must hold a CONNECT for the unresolvable
    // name and the server's own port.
    EXPECT_TRUE(proxy.Log().contains(
        QStringLiteral("CONNECT %1:%2").arg(QLatin1String(testing::kProxiedHost)).arg(server_.port())))
        << proxy.Log().toStdString();
}

} // namespace
} // namespace zanto::update
