#include "platform/shared_memory.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zanto::platform;

namespace {

std::string UniqueName() {
    return "ZantoTest_shm_" + std::to_string(getpid());
}

} // namespace

TEST(SharedMemory, AnotherProcessSeesWhatTheCreatorWrote) {
    const std::string name = UniqueName();
    std::string error;
    auto block = SharedMemory::Create(name, 200, &error);
    ASSERT_TRUE(block) << error;
    std::strcpy(static_cast<char*>(block->data()), "123");

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        auto view = SharedMemory::Open(name, 200, &childError);
        bool ok = view && std::strcmp(static_cast<char*>(view->data()), "123") == 0;
        if (view)
            std::strcpy(static_cast<char*>(view->data()), "456");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_STREQ(static_cast<char*>(block->data()), "456");
}

TEST(SharedMemory, CreateZeroesAStaleBlockAndUnlinksOnRelease) {
    std::string error;
    {
        auto stale = SharedMemory::Create(UniqueName(), 64, &error);
        ASSERT_TRUE(stale) << error;
        std::memset(stale->data(), 0x5a, 64);
        auto again = SharedMemory::Create(UniqueName(), 64, &error);
        ASSERT_TRUE(again) << error;
        const auto* bytes = static_cast<const unsigned char*>(again->data());
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
    }
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 64, &error));
    EXPECT_NE(error.find("/ZantoTest_shm_"), std::string::npos);
}

TEST(SharedMemory, OpenRefusesABlockSmallerThanExpected) {
    std::string error;
    auto small = SharedMemory::Create(UniqueName(), 16, &error);
    ASSERT_TRUE(small) << error;
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 200, &error));
}
