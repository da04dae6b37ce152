// The per-user configuration file: where it lives, and environment over file.
#include "platform/app_config.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zanto::platform {
namespace {

// Points the configuration at a temporary home, fresh for each test. The environment belongs to
// the whole process, so SetUp sets every variable again that an earlier test may have changed or
// removed.
class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Set along with XDG_CONFIG_HOME so that the fallback under HOME also stays in the
        // temporary directory.
        qputenv("HOME", qPrintable(home_.path()));
        qputenv("XDG_CONFIG_HOME", qPrintable(home_.path() + "/xdg"));
        qunsetenv("ZANTO_TEST_SETTING");
    }
    void TearDown() override { qunsetenv("ZANTO_TEST_SETTING"); }

    QTemporaryDir home_;
};

TEST_F(AppConfigTest, LivesUnderXdgConfigHomeElseHomeConfig) {
    EXPECT_EQ(AppConfigPath(), home_.path() + "/xdg/zanto/zanto.conf");
    // An empty or relative value counts as not set, so the path falls back to the one under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        qputenv("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(AppConfigPath(), home_.path() + "/.config/zanto/zanto.conf") << ignored;
    }
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserConfigDir(), home_.path() + "/.config/zanto");
}

TEST_F(AppConfigTest, DataDirLivesUnderXdgDataHomeElseHomeLocalShare) {
    qputenv("XDG_DATA_HOME", qPrintable(home_.path() + "/data"));
    EXPECT_EQ(UserDataDir(), home_.path() + "/data/zanto");
    for (const char* ignored : {"", "relative/dir"}) {
        qputenv("XDG_DATA_HOME", ignored);
        EXPECT_EQ(UserDataDir(), home_.path() + "/.local/share/zanto") << ignored;
    }
    // Removed at the end of the test too, since SetUp does not reset this variable.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataDir(), home_.path() + "/.local/share/zanto");
}

TEST_F(AppConfigTest, WritesCreateTheFileAndReadBackAsIni) {
    EXPECT_EQ(AppConfigText("update/url"), QString());
    // The returned object is a temporary that ends with this statement, and the value must be in
    // the file by then: the next lines read the file itself.
    OpenAppConfig()->setValue("update/url", "https://updates.example.org");
    QFile file(AppConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The part of the key before the slash becomes the section, the rest the name in it.
    EXPECT_TRUE(text.contains("[update]")) << text.constData();
    EXPECT_TRUE(text.contains("url=https://updates.example.org")) << text.constData();
    EXPECT_EQ(AppConfigText("update/url"), "https://updates.example.org");
}

TEST_F(AppConfigTest, EnvironmentWinsOverTheFileUnlessEmpty) {
    OpenAppConfig()->setValue("update/caFile", "/from/file.pem");
    EXPECT_EQ(EnvOrAppConfigText("ZANTO_TEST_SETTING", "update/caFile"), "/from/file.pem");
    // Set but empty does not hide the value from the file.
    qputenv("ZANTO_TEST_SETTING", "");
    EXPECT_EQ(EnvOrAppConfigText("ZANTO_TEST_SETTING", "update/caFile"), "/from/file.pem");
    qputenv("ZANTO_TEST_SETTING", "/from/env.pem");
    EXPECT_EQ(EnvOrAppConfigText("ZANTO_TEST_SETTING", "update/caFile"), "/from/env.pem");
}

} // namespace
} // namespace zanto::platform
