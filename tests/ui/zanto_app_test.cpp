// The real Zanto executable on the X server: it comes up with its idle title, creates its
// settings file beside itself, and ends cleanly when its window is asked to close.
#include "platform/window_finder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kIdleTitle = "Zanto? V11.80 Ostrel";

// Waits for the child to end; its exit status, or -1 when it is still running at the deadline.
int WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

TEST(ZantoApp, StartsWithItsTitleAndQuitsCleanlyOnClose) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    // A copy of the program in a directory of its own keeps its settings file apart.
    const fs::path dir = fs::temp_directory_path() / ("zanto_app_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path program = dir / "Zanto";
    fs::copy_file(fs::path(ZANTO_BIN_DIR) / "Zanto", program, fs::copy_options::overwrite_existing);

    // Other tests may show a main window with the same title on this display meanwhile.
    const std::vector<zanto::platform::WindowId> before = zanto::platform::FindWindowsByTitle(kIdleTitle);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::vector<zanto::platform::WindowId> windows;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (windows.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        windows = zanto::platform::FindWindowsByTitle(kIdleTitle);
        std::erase_if(windows, [&before](zanto::platform::WindowId id) {
            return std::find(before.begin(), before.end(), id) != before.end();
        });
    }
    if (windows.empty()) {
        kill(pid, SIGKILL);
        WaitForExit(pid, 5s);
        FAIL() << "no window titled " << kIdleTitle;
    }
    EXPECT_EQ(fs::file_size(dir / "SetteiZT.bin"), 1132u);

    EXPECT_TRUE(zanto::platform::RequestWindowClose(windows.front()));
    const int status = WaitForExit(pid, 20s);
    if (status == -1) {
        kill(pid, SIGKILL);
        WaitForExit(pid, 5s);
    }
    EXPECT_EQ(status, 0);

    // Closing wrote the window's rectangle into the settings file.
    std::ifstream file(dir / "SetteiZT.bin", std::ios::binary);
    std::int32_t words[13] = {};
    file.read(reinterpret_cast<char*>(words), sizeof words);
    EXPECT_GT(words[8], 0);  // mainWidth at offset 32
    EXPECT_GT(words[12], 0); // mainHeight at offset 48
    fs::remove_all(dir);
}

} // namespace
