// Starting programs without a shell.
#include "platform/process_spawn.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace zanto::platform;
namespace fs = std::filesystem;

TEST(ProcessSpawn, PassesEachArgumentAsIsWithoutAShell) {
    // The process id keeps runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("spawn_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A shell would split this at the blank and run the part after ';'.
    const fs::path target = dir / "a b;touch injected";
    std::string error;
    ASSERT_TRUE(SpawnDetached("/usr/bin/touch", {target.string()}, &error)) << error;
    // SpawnDetached does not wait for the program to end, so the file is polled for, up to 100
    // times 20 ms, or 2 s.
    for (int i = 0; i < 100 && !fs::exists(target); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(fs::exists(target));
    // A shell would have left "a" in the directory and "injected" in the working directory.
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_FALSE(fs::exists("injected"));
    fs::remove_all(dir);
}

TEST(ProcessSpawn, MissingProgramIsReported) {
    std::string error;
    EXPECT_FALSE(SpawnDetached("/nonexistent/ZantoCall", {"ZantoCall", "0"}, &error));
    EXPECT_NE(error.find("/nonexistent/ZantoCall"), std::string::npos);
}
