// Bounded reading of what is not a regular file here: a FIFO nobody writes to and a device
// that never ends are refused at once.
#include "platform/bounded_file.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zanto::platform::BoundedFileStatus;
using zanto::platform::ReadBoundedFile;

TEST(BoundedFilePosix, AFifoOrADeviceIsRefusedWithoutWaiting) {
    const std::string fifo = ::testing::TempDir() + "/bounded_file_fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        auto read = std::async(std::launch::async, [&path] { return ReadBoundedFile(path, 1000); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a reader stuck in open go, so that the test ends with its failure.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
            FAIL() << path << " held the reader";
        }
        const auto file = read.get();
        EXPECT_EQ(file.status, BoundedFileStatus::NotRegular) << path << ": " << file.reason;
        EXPECT_TRUE(file.bytes.empty()) << path;
    }
    std::filesystem::remove(fifo);
}

} // namespace
