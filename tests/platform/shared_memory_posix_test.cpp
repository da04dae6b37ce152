// What only POSIX shared memory shows: the blocks of a second user (as root).
#include "platform/shared_memory.h"
#include "shared_memory_test_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zanto::platform;
using zanto::testing::UniqueName;

// Plays two users against each other over one block name and checks that the other user's block is
// refused by name of the reason. In the first test a forked child gives up root and tries to
// create over the parent's block, reporting through its exit code and a pipe. In the second, root
// makes a raw object, hands it to user 65534 and checks that neither Create nor Open changes it.
// Both need root and are skipped otherwise.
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
        // The group goes first: once setuid has given up root, setgid would no longer be
        // permitted.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(2); // no second user to be here (a user namespace without it)
        }
        std::string childError;
        if (!SharedMemory::Create(name, 64, &childError)) {
            (void)!write(pipeFds[1], childError.data(), childError.size());
            // Exit codes: 0 for refused, 1 for wrongly created, 2 for no second user. _exit skips
            // the destructors and exit handlers the child inherited, so it does not clean up the
            // parent's `owner` or run the rest of the tests.
            _exit(0);
        }
        _exit(1);
    }
    // With the parent's write end closed, read returns 0 if the child ends without writing;
    // otherwise it would wait for good.
    close(pipeFds[1]);
    char text[256] = {};
    // One byte less than the buffer, so the zeroed last byte still terminates a message of full
    // length.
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
    // The mode given to shm_open is cut down by the umask; fchmod sets it exactly, so the
    // permissions alone would let others in.
    ASSERT_EQ(fchmod(fd, 0666), 0);
    ASSERT_EQ(write(fd, "theirs", 6), 6);
    EXPECT_TRUE(SharedMemoryOfAnotherUser(name));

    std::string error;
    EXPECT_FALSE(SharedMemory::Create(name, 64, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    error.clear();
    // Asks for exactly the 6 bytes written, so the size gives no reason to refuse.
    EXPECT_FALSE(SharedMemory::Open(name, 6, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    struct stat st {};
    // Looks through the descriptor opened at the start, which stays with the original object even
    // if its name were removed or reused. That the name is still there is checked separately
    // below.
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
