// The version page rule and the update server setting.
#include "platform/app_config.h"
#include "tests/support/user_dirs.h"
#include "update/update_server.h"
#include "update/version_page.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::update {
namespace {

TEST(VersionPage, VersionInLine) {
    // nullopt means the line is no hit, while 0.0 is a hit whose text does not read as a number.
    // Five characters after "Ver" are too few ("xxVer12.5x"), six are enough ("Ver12.5xx").
    // "Ver1.2345" gives 1.23, so later digits do not count. In "VerVer13.0 x" the first "Ver"
    // decides, and "Ver1" is not a number.
    const struct {
        const char* line;
        std::optional<double> version;
    } cases[] = {
        {"Latest Ver11.80 (2014)", 11.8},
        {"Ver12.0 released", 12.0},
        {"Ver1.2", std::nullopt},
        {"version 12.5 released", std::nullopt},
        {"Ver1.2345", 1.23},
        {"Ver12.5", std::nullopt},
        {"xxVer12.5x", std::nullopt},
        {"Ver12.5xx", 12.5},
        {"Ver beta 2", 0.0},
        {"VerVer13.0 x", 0.0},
        {"Ver9.85 x", 9.85},
        {"Ver.5 beta", 0.5},
        {"Ver 9.1 x", 9.1},
        {"Ver-1.2 x", -1.2},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> found = VersionInLine(c.line);
        // Fatal on a mismatch, so that *c.version is read only when it holds a value.
        ASSERT_EQ(found.has_value(), c.version.has_value()) << c.line;
        if (found) {
            EXPECT_DOUBLE_EQ(*found, *c.version) << c.line;
        }
    }
}

TEST(VersionPage, TheLastLineWithAHitDecides) {
    EXPECT_DOUBLE_EQ(LatestVersionInPage("a Ver11.80 x\r\nb\r\nc Ver12.50 y\r\n"), 12.5);
    // "Ver1.2" is too short and "version" has a small v, so neither replaces the 12.5 of the first
    // line.
    EXPECT_DOUBLE_EQ(LatestVersionInPage("Ver12.50 y\nVer1.2\nversion 13.0 z\n"), 12.5);
    // The last line is a hit worth 0 and does replace 12.5. A page without hits gives 0 as well.
    EXPECT_DOUBLE_EQ(LatestVersionInPage("Ver12.50 y\nVer beta 2"), 0);
    EXPECT_DOUBLE_EQ(LatestVersionInPage("<html>no version</html>"), 0);
    EXPECT_DOUBLE_EQ(LatestVersionInPage(""), 0);
    // A line longer than one read is looked at piece by piece.
    EXPECT_DOUBLE_EQ(LatestVersionInPage(QByteArray(kPageLinePiece, 'x') + "Ver14.00 late"), 14.0);
}

class UpdateServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the configuration at a temporary folder, and the variables are cleared so that
        // the caller's environment cannot decide the result.
        zanto::testing::PointUserDirsAt(config_.path(), config_.path());
        qunsetenv(kUpdateUrlVariable);
        qunsetenv(kCaFileVariable);
    }
    void TearDown() override {
        qunsetenv(kUpdateUrlVariable);
        qunsetenv(kCaFileVariable);
    }
    QTemporaryDir config_;
};

TEST_F(UpdateServerTest, TheEnvironmentWinsOverTheConfigurationFile) {
    EXPECT_EQ(ReadUpdateServer().baseUrl, QString());
    {
        // The block lets go of the settings object before ReadUpdateServer() looks for the values.
        auto file = platform::OpenAppConfig();
        file->setValue("update/url", "https://file.example.org");
        file->setValue("update/caFile", "/etc/zanto/ca.pem");
    }
    EXPECT_EQ(ReadUpdateServer().baseUrl, "https://file.example.org");
    EXPECT_EQ(ReadUpdateServer().caFile, "/etc/zanto/ca.pem");
    // The trailing slash is kept in baseUrl, yet ServerUrl() joins it to the path with a single
    // slash.
    qputenv(kUpdateUrlVariable, "https://env.example.org/");
    qputenv(kCaFileVariable, "/tmp/ca.pem");
    const UpdateServer server = ReadUpdateServer();
    EXPECT_EQ(server.baseUrl, "https://env.example.org/");
    EXPECT_EQ(server.caFile, "/tmp/ca.pem");
    EXPECT_EQ(ServerUrl(server, kVersionPagePath).toString(), "https://env.example.org/Zanto/ZTDL.htm");
    EXPECT_EQ(ServerUrl(server, kArchivePath).toString(), "https://env.example.org/LZH/Zanto.zip");
}

TEST_F(UpdateServerTest, OnlyAnHttpsServerIsUsed) {
    // An empty result means the server is usable. With no URL, the text names both places to set
    // one: the variable and the configuration file.
    const QString unset = UpdateServerProblem({});
    EXPECT_TRUE(unset.startsWith(QStringLiteral("バージョンチェックのサーバが設定されていません。")))
        << unset.toStdString();
    EXPECT_TRUE(unset.contains(QStringLiteral("ZANTO_UPDATE_URL")));
    EXPECT_TRUE(unset.contains(platform::AppConfigPath()));
    // One case each for a wrong scheme, a missing scheme and a missing host.
    for (const char* bad : {"http://updates.example.org", "updates.example.org", "https://"}) {
        EXPECT_TRUE(UpdateServerProblem({bad, {}}).contains(QStringLiteral("https のURLではありません"))) << bad;
    }
    // A port and a path after the host are accepted.
    EXPECT_EQ(UpdateServerProblem({"https://updates.example.org:8443/zanto", {}}), QString());
}

} // namespace
} // namespace zanto::update
