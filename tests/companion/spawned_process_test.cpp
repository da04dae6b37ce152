// Starting real processes (the probe beside this test) and watching a parent end, alike on
// every system.
#include "platform/executable_dir.h"
#include "platform/process_spawn.h"
#include "platform/utf8_path.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

using namespace zanto::platform;

namespace {

std::string Probe() {
    return ExecutableDir() + "/" + ExecutableFileName("spawn_probe");
}

std::string Contents(const std::string& file) {
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 600 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::string TempFile(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromUtf8(name)).toStdString();
}

} // namespace

TEST(SpawnedProcess, GetsEveryWordAsGivenAndItsEndIsSeen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string out = TempFile(dir, "words 語.txt");
    // Blanks, a shell's separator, quotes and backslashes in the places where a command line's
    // quoting rules differ, an empty word, and text outside any ANSI code page.
    const std::vector<std::string> words = {"a b;touch injected", "\"quoted\"", "trailing\\",   "back\\\"slash",
                                            "two\\\\ \\\\",       "",           "数字－読上げ", "0"};
    std::vector<std::string> arguments = {"words", out};
    arguments.insert(arguments.end(), words.begin(), words.end());
    EndedFlag ended;
    std::string error;
    ASSERT_TRUE(SpawnDetached(Probe(), arguments, &error, &ended)) << error;
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WaitFor([&] { return ended->load(); })) << "the probe's end was not seen";
    std::string expected;
    for (const std::string& word : words) {
        expected += word + "\n";
    }
    EXPECT_EQ(Contents(out), expected);
}

TEST(SpawnedProcess, MissingProgramIsReportedWithItsName) {
    std::string error;
    EndedFlag ended;
    EXPECT_FALSE(SpawnDetached(ExecutableDir() + "/no-such-dir/ZantoCall", {"ZantoCall", "0"}, &error, &ended));
    EXPECT_NE(error.find("no-such-dir/ZantoCall"), std::string::npos) << error;
    EXPECT_FALSE(ended);
}

TEST(SpawnedProcess, ParentWatchSeesTheParentEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string out = TempFile(dir, "watch.txt");
    EndedFlag parentEnded;
    std::string error;
    // The probe's child watches the probe, which ends once its child is waiting.
    ASSERT_TRUE(SpawnDetached(Probe(), {"orphan", out}, &error, &parentEnded)) << error;
    ASSERT_TRUE(WaitFor([&] { return parentEnded->load(); }));
    EXPECT_TRUE(WaitFor([&] { return Contents(out) == "waiting\ngone\n"; })) << Contents(out);
}
