/*
 * Checks how the monitor's file paths are derived from a directory, when a program directory
 * counts as the user's own, and how path text goes into and out of fixed-size CP932 fields. The
 * path tests share state: a build that succeeds replaces what Paths() returns, and a refused one
 * leaves it as it was, so these tests make a successful build before they read Paths(). The
 * directory test works on a real temporary directory and changes its mode, and as root its owner,
 * between calls.
 */
#include "monitor/paths.h"
#include "monitor/settings.h"
#include "platform/program_dir.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zanto::monitor;

namespace {

// Repeats a whole UTF-8 character, which the count constructor of std::string cannot do because it
// repeats a single byte.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace

TEST(BuildPaths, FilesSitBesideTheProgram) {
    struct Case {
        std::string directory, programDir, settingsPath, csvPath;
    };
    // Trailing slashes are dropped from the directory, but the root keeps its only one and still
    // gives "/SetteiZT.bin" rather than "//SetteiZT.bin".
    const Case cases[] = {
        {"/opt/zanto", "/opt/zanto", "/opt/zanto/SetteiZT.bin", "/opt/zanto/RsltZanto.csv"},
        {"/opt/zanto//", "/opt/zanto", "/opt/zanto/SetteiZT.bin", "/opt/zanto/RsltZanto.csv"},
        {"/", "/", "/SetteiZT.bin", "/RsltZanto.csv"},
        {"/home/ユーザー", "/home/ユーザー", "/home/ユーザー/SetteiZT.bin", "/home/ユーザー/RsltZanto.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string message;
        ASSERT_TRUE(BuildPathsFrom(c.directory, &message)) << message;
        EXPECT_EQ(Paths().programDir, c.programDir);
        EXPECT_EQ(Paths().settingsPath, c.settingsPath);
        EXPECT_EQ(Paths().csvPath, c.csvPath);
    }
}

TEST(BuildPaths, InstalledProgramKeepsItsFilesInTheUsersDirectories) {
    std::string message;
    ASSERT_TRUE(BuildPathsInHomes("/usr/bin", "/home/u/.config/zanto", "/home/u/.local/share/zanto/", &message))
        << message;
    EXPECT_EQ(Paths().programDir, "/usr/bin");
    EXPECT_EQ(Paths().settingsPath, "/home/u/.config/zanto/SetteiZT.bin");
    EXPECT_EQ(Paths().csvPath, "/home/u/.local/share/zanto/RsltZanto.csv");
    EXPECT_EQ(Paths().wavDir, "/home/u/.local/share/zanto/voice");
    EXPECT_EQ(Paths().dataFileDir, "/home/u/.local/share/zanto");

    SetteiData record{};
    // The default record takes its voice and data directories from the paths built last, so the
    // build above has to come first.
    SetDefaultSettings(record);
    EXPECT_EQ(PathFieldText(record.wavDir), "/home/u/.local/share/zanto/voice");
    EXPECT_EQ(PathFieldText(record.dataFileDir), "/home/u/.local/share/zanto");

    // A data directory whose voice directory the settings cannot hold is refused.
    EXPECT_FALSE(BuildPathsInHomes("/usr/bin", "/c", "/" + std::string(250, 'd'), &message));
    // The refused directory is 251 bytes and would fit a field by itself, but "/voice" brings it
    // to 257, over the limit of 255. The paths of the earlier build must survive the refusal.
    EXPECT_EQ(Paths().csvPath, "/home/u/.local/share/zanto/RsltZanto.csv");
}

TEST(ProgramDir, FilesStayBesideAProgramOnlyInADirectoryOfTheUsersOwn) {
    using zanto::platform::IsOwnProgramDir;
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const std::string parent = base.path().toStdString();
    const std::string path = parent + "/bin";
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    EXPECT_TRUE(IsOwnProgramDir(path));

    struct Case {
        const char* what;
        mode_t mode, parentMode;
        bool own;
    };
    // Write permission on the directory above is enough to rename or replace the program's
    // directory, so the parent's mode counts too. A sticky bit limits renaming to the owners,
    // which is why 01777 passes where 0777 does not.
    const Case cases[] = {
        // Read-only counts for root too, which may write anywhere.
        {"read-only", 0555, 0700, false},
        {"group may write", 0775, 0700, false},
        {"others may write", 0757, 0700, false},
        {"others may write the directory above", 0755, 0777, false},
        {"group may write the directory above", 0755, 0770, false},
        {"a sticky directory above, as /tmp", 0755, 01777, true},
        {"user-only", 0700, 0755, true},
    };
    for (const Case& c : cases) {
        // chmod sets the bits exactly, whereas the mode given to mkdir is filtered by the umask
        // and could lose the write bits under test.
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        ASSERT_EQ(chmod(parent.c_str(), c.parentMode), 0);
        EXPECT_EQ(IsOwnProgramDir(path), c.own) << c.what;
    }
    // Both modes return to values that pass, so in the root branch below the owner is the only
    // possible cause of a refusal.
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(parent.c_str(), 0700), 0);
    if (geteuid() == 0) {
        // Another user's directory, as root sees it: writable, and still not the user's own.
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsOwnProgramDir(path));
        // The directory goes back to root before its parent changes hands, so the second refusal
        // comes from the parent alone.
        ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
        ASSERT_EQ(chown(parent.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsOwnProgramDir(path)) << "a directory above of another user";
        ASSERT_EQ(chown(parent.c_str(), 0, 0), 0);
    }
    for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/sbin"}) {
        EXPECT_FALSE(IsOwnProgramDir(system)) << system;
    }
    EXPECT_FALSE(IsOwnProgramDir(path + "/missing"));
}

TEST(BuildPaths, DirectoryTheSettingsCannotHoldIsRefused) {
    ASSERT_TRUE(BuildPathsFrom("/opt/zanto"));
    // The first directory holds a character CP932 lacks; the second is 256 bytes long, one more
    // than a field can hold beside its zero byte.
    for (const std::string& directory : {std::string("/tmp/\xF0\x9F\x98\x80"), "/" + std::string(255, 'd')}) {
        std::string message;
        EXPECT_FALSE(BuildPathsFrom(directory, &message));
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(Paths().programDir, "/opt/zanto");
        EXPECT_EQ(Paths().settingsPath, "/opt/zanto/SetteiZT.bin");
    }
}

TEST(PathField, StoresWhatFitsAsCp932) {
    // Limits count CP932 bytes (kana take two), not UTF-8 bytes (kana take three).
    const std::string fits[] = {"", std::string(255, 'a'), "/" + Repeat("ア", 127), "C:\\data\\ｱｲｳ"};
    // The slash and 127 kana make 1 + 254 = 255 bytes, exactly the limit, although the same text
    // is 382 bytes in UTF-8.
    for (const std::string& path : fits) {
        SCOPED_TRACE(path);
        char field[kSettingsPathFieldSize];
        // With the field full of 'x', the zero expected in its last byte can only come from
        // StorePathField, even for the empty path.
        std::memset(field, 'x', sizeof field);
        ASSERT_TRUE(StorePathField(field, path));
        EXPECT_EQ(PathFieldText(field), path);
        EXPECT_EQ(field[sizeof field - 1], '\0');
    }
    char field[kSettingsPathFieldSize];
    ASSERT_TRUE(StorePathField(field, "/音"));
    // The explicit length of 4 brings the terminating zero into the comparison.
    EXPECT_EQ(std::string(field, 4), std::string("/\x89\xB9\0", 4));
}

TEST(PathField, RefusesInsteadOfCuttingOrMangling) {
    const std::string refused[] = {
        std::string(256, 'a'),   // no room for the zero byte
        "/" + Repeat("ア", 128), // 257 bytes in CP932
        "/tmp/\xF0\x9F\x98\x80", // an emoji CP932 has no code for
        "/tmp/caf\xC3",          // broken UTF-8
        std::string("/a\0b", 4), // a zero byte inside
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        char field[kSettingsPathFieldSize];
        std::memset(field, 'x', sizeof field);
        std::string message;
        EXPECT_FALSE(StorePathField(field, path, &message));
        EXPECT_FALSE(message.empty());
        // A refusal must leave the field untouched, so every 'x' is still there.
        EXPECT_EQ(std::string(field, sizeof field), std::string(sizeof field, 'x'));
    }
}
