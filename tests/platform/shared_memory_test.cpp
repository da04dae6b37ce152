#include "platform/shared_memory.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

TEST(SharedMemory, CreateZeroesABlockLeftByADeadOwnerAndUnlinksOnRelease) {
    const std::string name = UniqueName();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies without releasing the block, as a crashed program would.
        std::string childError;
        auto block = SharedMemory::Create(name, 64, &childError);
        if (block)
            std::memset(block->data(), 0x5a, 64);
        _exit(block ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string error;
    {
        auto again = SharedMemory::Create(name, 64, &error);
        ASSERT_TRUE(again) << error;
        const auto* bytes = static_cast<const unsigned char*>(again->data());
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
    }
    EXPECT_FALSE(SharedMemory::Open(name, 64, &error));
    EXPECT_NE(error.find("/ZantoTest_shm_"), std::string::npos);
}

TEST(SharedMemory, ASecondCreatorIsRefusedWhileTheOwnerLives) {
    std::string error;
    auto owner = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(owner) << error;
    std::memset(owner->data(), 0x5a, 64);

    EXPECT_FALSE(SharedMemory::Create(UniqueName(), 64, &error));
    EXPECT_NE(error.find("in use"), std::string::npos);
    EXPECT_EQ(static_cast<const unsigned char*>(owner->data())[63], 0x5a);
    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    EXPECT_TRUE(view) << error;
}

TEST(SharedMemory, OpenRefusesABlockSmallerThanExpected) {
    std::string error;
    auto small = SharedMemory::Create(UniqueName(), 16, &error);
    ASSERT_TRUE(small) << error;
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 200, &error));
}

TEST(SharedMemory, AViewKnowsWhenItsBlockIsNoLongerTheNamedOne) {
    std::string error;
    auto owner = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(owner) << error;
    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    ASSERT_TRUE(view) << error;
    EXPECT_TRUE(view->StillNamed());
    EXPECT_TRUE(owner->StillNamed());

    owner.reset();
    EXPECT_FALSE(view->StillNamed()) << "unlinked";
    auto successor = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(successor) << error;
    EXPECT_FALSE(view->StillNamed()) << "a new block under the same name is another block";
    EXPECT_TRUE(successor->StillNamed());
}

TEST(SharedMemory, ABlockOfAnotherUserIsRefusedSayingSo) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    const std::string name = UniqueName(); // the child has a pid of its own
    std::string error;
    auto owner = SharedMemory::Create(name, 64, &error);
    ASSERT_TRUE(owner) << error;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(2); // no second user to be here (a user namespace without it)
        }
        std::string childError;
        if (!SharedMemory::Create(name, 64, &childError)) {
            (void)!write(pipeFds[1], childError.data(), childError.size());
            _exit(0);
        }
        _exit(1);
    }
    close(pipeFds[1]);
    char text[256] = {};
    const ssize_t length = read(pipeFds[0], text, sizeof text - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot become a second user here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user's creation was not refused";
    ASSERT_GT(length, 0);
    EXPECT_NE(std::string(text).find("belongs to another user"), std::string::npos) << text;
}

// One that another user left open to all: root could open, resize, zero and remove it.
TEST(SharedMemory, ABlockOfAnotherUserOpenToAllIsNeitherUsedNorTouched) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to make a second user's block";
    const std::string name = UniqueName();
    const std::string objectName = SharedMemoryObjectName(name);
    const int fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    ASSERT_EQ(write(fd, "theirs", 6), 6);
    EXPECT_TRUE(SharedMemoryOfAnotherUser(name));

    std::string error;
    EXPECT_FALSE(SharedMemory::Create(name, 64, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(SharedMemory::Open(name, 6, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    struct stat st {};
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_size, 6);
    EXPECT_EQ(st.st_uid, 65534u);
    char content[7] = {};
    EXPECT_EQ(pread(fd, content, 6, 0), 6);
    EXPECT_STREQ(content, "theirs");
    EXPECT_TRUE(SharedMemoryOfAnotherUser(name)) << "still named";
    close(fd);
    shm_unlink(objectName.c_str());

    EXPECT_FALSE(SharedMemoryOfAnotherUser(name)) << "none";
    auto ours = SharedMemory::Create(name, 64, &error);
    ASSERT_TRUE(ours) << error;
    EXPECT_FALSE(SharedMemoryOfAnotherUser(name)) << "our own";
}
