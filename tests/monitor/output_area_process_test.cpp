/*
 * Runs the zanto-output program as a child process against shared memory blocks and checks its
 * exit code and both output streams. The blocks come either from ResultOutputs, as the monitor
 * writes them, or from MakeRawBlock with contents of the test's choosing. RunTool starts the
 * program, collects what it prints through two pipes and waits for it to exit. A block must exist
 * before the tool starts and be released or unlinked afterwards, because shared memory outlives
 * the process that made it.
 */
#include "monitor/result_outputs.h"
#include "platform/shared_memory.h"
#include "result_test_support.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zanto::monitor;

namespace {

struct ToolRun {
    // Stays -1 when the tool could not be started or was ended by a signal, so it matches none of
    // the expected codes.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads until end of file or an error and then closes `fd`. End of file comes only when every
// write end of the pipe is closed.
std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Runs the real zanto-output beside the other programs; its output is small enough for
// the pipes to hold until it exits.
ToolRun RunTool(std::vector<std::string> args) {
    const std::string tool = std::string(ZANTO_BIN_DIR) + "/zanto-output";
    args.insert(args.begin(), tool);
    std::vector<char*> argv;
    // argv points into the strings of `args`, so it is filled after the insert, which may move
    // them, and `args` must stay unchanged until the spawn.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    ToolRun run;
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write ends have to go before draining; with them open, Drain would wait for
    // ever.
    close(outPipe[1]);
    close(errPipe[1]);
    run.out = Drain(outPipe[0]);
    run.err = Drain(errPipe[0]);
    int status = 0;
    if (rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

// The process id keeps test runs going on at the same time off each other's blocks.
std::string UniqueBlockName(const char* what) {
    return std::string("ZantoTest_tool_") + what + "_" + std::to_string(getpid());
}

// A block made by someone else, of any size and content.
void MakeRawBlock(const std::string& name, const std::string& contents) {
    // O_TRUNC drops what an earlier block of this name held. The ASSERTs leave only this function,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(contents.size())), 0);
    ASSERT_EQ(pwrite(fd, contents.data(), contents.size(), 0), static_cast<ssize_t>(contents.size()));
    close(fd);
}

} // namespace

TEST(ZantoOutputTool, PrintsTheLinesTheMonitorWrote) {
    const std::string name = UniqueBlockName("lines");
    const std::tm time = LocalTime(2018, 10, 30, 0, 0, 0);
    ResultOutputs outputs("/nonexistent/RsltZanto.csv", [time] { return time; });
    ASSERT_TRUE(outputs.CreateOutputArea(name));
    ASSERT_TRUE(outputs.WriteOutputArea(MakeReading(157, {1, 5, 7})));
    ASSERT_TRUE(outputs.WriteOutputArea(MakeReading(42, {4, 2})));

    ToolRun run = RunTool({"--name", name});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The newest line comes first: 42 was written after 157.
    EXPECT_EQ(run.out, "2018/10/30,00:00:00,42,0,2,4,2\r\n2018/10/30,00:00:00,157,0,3,1,5,7\r\n\r\n");

    // Once the monitor has released the block, the tool says so.
    outputs.ReleaseOutputArea();
    run = RunTool({"--name", name});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(name), std::string::npos);
}

TEST(ZantoOutputTool, GarbageBlockIsPrintedBoundedAndPlain) {
    const std::string name = UniqueBlockName("garbage");
    std::string garbage(kOutputAreaSize, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // With no zero byte to end the text, the tool has to stop at the size of the area.
        garbage[i] = static_cast<char>(1 + i % 255); // no zero byte anywhere
    }
    ASSERT_NO_FATAL_FAILURE(MakeRawBlock(name, garbage));

    const ToolRun run = RunTool({"--name", name});
    shm_unlink(("/" + name).c_str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out.size(), kOutputAreaSize);
    // Unsigned, so bytes from 0x80 up are not taken for negative values. The equal size shows that
    // unprintable bytes are replaced one for one.
    for (unsigned char c : run.out) {
        EXPECT_TRUE((c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n' || c == '\t') << int(c);
    }
    // Offsets 31 to 40 hold the bytes 32 to 41, a space up to ')', which are printable and must
    // come through unchanged.
    EXPECT_EQ(run.out.substr(31, 10), garbage.substr(31, 10));
}

// Exit code 1 means that the block cannot be read, here because ten bytes are less than an output
// area; 2 means wrong arguments.
TEST(ZantoOutputTool, RefusesBlocksItCannotReadAndBadArguments) {
    const std::string name = UniqueBlockName("small");
    ASSERT_NO_FATAL_FAILURE(MakeRawBlock(name, "1234567890"));
    ToolRun run = RunTool({"--name", name});
    shm_unlink(("/" + name).c_str());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());

    run = RunTool({"--bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage"), std::string::npos);
}
