// The files Zanto writes are the user's alone: made user-only whatever the umask, older
// files made so at their next use, and a symbolic link in a file's place is never written
// through.
#include "learned/sample_set_file.h"
#include "monitor/csv_result.h"
#include "monitor/paths.h"
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "platform/app_config.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zanto::monitor {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so a symbolic link would show its own mode and not that of its target. A missing
// file gives 0, which can never pass for 0600. The mask 07777 keeps the set-id and sticky bits
// too, so an unexpected one also fails the comparison.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The mode is set by chmod after the file exists, because a mode given at creation would be cut by
// the umask. A failed ASSERT here only leaves this helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
void MakeFile(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Both variables must point into the temporary directory before a path is asked for, or
        // the tests would touch the real user's configuration.
        setenv("HOME", qPrintable(dir_.path()), 1);
        setenv("XDG_CONFIG_HOME", qPrintable(dir_.path() + "/config"), 1);
        ASSERT_TRUE(BuildPathsFrom(Path("program")));
        fs::create_directories(Path("program"));
        // Under 022 a file created with the usual 0666 comes out as 0644, so a mode of 0600 can
        // only come from the code under test. The mask belongs to the whole process, which is why
        // TearDown puts it back.
        oldMask_ = umask(022);
    }
    void TearDown() override { umask(oldMask_); }

    std::string Path(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    struct Writer {
        const char* file;
        std::string path;
        std::function<bool()> write;
    };
    // The paths are read when this is called, so it has to run after SetUp has built them. The
    // sample set entry captures this and must not outlive the fixture.
    std::vector<Writer> Writers() const {
        return {
            {"settings", Paths().settingsPath,
             [] {
                 SetteiData record{};
                 // Loading first creates the file if it is absent or too short, so the write that
                 // follows meets an existing file.
                 LoadOrCreateSettings(record);
                 return WriteSettings(record);
             }},
            {"csv", Paths().csvPath, [] { return RewriteCsvFile(Paths().csvPath, "2026/12/19,10:00:00,12\r\n"); }},
            {"sample set", Path("program/zone.zls"),
             [this] { return learned::SaveSampleSet(learned::SampleSet{}, Path("program/zone.zls")).empty(); }},
            {"zanto.conf", platform::AppConfigPath().toStdString(),
             [] {
                 const auto config = platform::OpenAppConfig();
                 config->setValue(QStringLiteral("screencast/restoreToken"), QStringLiteral("secret"));
                 // QSettings may hold changes back, so sync forces them to disk before the status
                 // and the file's mode are looked at.
                 config->sync();
                 return config->status() == QSettings::NoError;
             }},
        };
    }

    QTemporaryDir dir_;
    mode_t oldMask_ = 0;
};

TEST_F(PrivateFilesTest, NewFilesAndTheirRewritesAreUserOnly) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.file);
        ASSERT_TRUE(writer.write());
        EXPECT_EQ(ModeOf(writer.path), 0600u);
        // The second write finds the file already there, a different case from creating it, and
        // must not loosen the mode.
        ASSERT_TRUE(writer.write());
        EXPECT_EQ(ModeOf(writer.path), 0600u) << "after a rewrite";
    }
    EXPECT_EQ(ModeOf(platform::UserConfigDir().toStdString()), 0700u);
    // Finding the stored token shows that the mode was checked on the very file that holds it.
    EXPECT_NE(FileText(platform::AppConfigPath().toStdString()).find("secret"), std::string::npos);
}

TEST_F(PrivateFilesTest, FilesThatOthersCouldReadAreClosedAtTheirNextUse) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.file);
        fs::create_directories(fs::path(writer.path).parent_path());
        // The chmod gives a real 0666 despite the umask. The file is empty, so the settings writer
        // also meets a file too short to be a record.
        ASSERT_NO_FATAL_FAILURE(MakeFile(writer.path, "", 0666));
        ASSERT_TRUE(writer.write());
        EXPECT_EQ(ModeOf(writer.path), 0600u);
    }
    // The owner's own write protection is kept.
    ASSERT_NO_FATAL_FAILURE(MakeFile(Paths().settingsPath, std::string(kSettingsRecordSize, '\0'), 0444));
    SetteiData record{};
    ASSERT_TRUE(ReadSettings(record));
    // Reading alone tightens the mode: 0444 loses its group and other bits and becomes 0400. A
    // plain chmod to 0600 would have given the owner write permission back.
    EXPECT_EQ(ModeOf(Paths().settingsPath), 0400u);
}

TEST_F(PrivateFilesTest, ALinkInAFilesPlaceIsNeverWrittenThrough) {
    const std::string victim = Path("victim");
    // The target is longer than a settings record, so a refusal cannot be put down to its size,
    // and its 0644 would show a chmod made through the link.
    ASSERT_NO_FATAL_FAILURE(MakeFile(victim, std::string(2000, 'v'), 0644));
    const std::string setPath = Path("program/zone.zls");
    // For the sample set the link stands at the temporary name with .new, not at the final name,
    // because the save goes by way of that file.
    for (const std::string& link : {Paths().settingsPath, Paths().csvPath, setPath + ".new"}) {
        fs::create_symlink(victim, link);
    }
    SetteiData record{};
    LoadOrCreateSettings(record);
    EXPECT_FALSE(WriteSettings(record));
    EXPECT_FALSE(RewriteCsvFile(Paths().csvPath, "2026/12/19,10:00:00,12\r\n"));
    // A temporary left in the way is taken away, not written into.
    EXPECT_EQ(learned::SaveSampleSet(learned::SampleSet{}, setPath), "");
    EXPECT_TRUE(learned::LoadSampleSet(setPath).set);
    // symlink_status looks at the link itself. A plain exists would follow it to the target, which
    // is still there, and so could not tell whether the link is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(setPath + ".new")));

    EXPECT_EQ(FileText(victim), std::string(2000, 'v'));
    EXPECT_EQ(ModeOf(victim), 0644u);
}

} // namespace
} // namespace zanto::monitor
