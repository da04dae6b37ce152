// Shared-memory blocks that another user of the machine holds: the real Zanto says so once,
// naming the block, the output it costs and what to do, and leaves the block alone.
#include "tests/support/accessibility_bus.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanto::testing {
namespace {

constexpr uid_t kOtherUser = 65534;

TEST(ZantoSharedBlocks, ABlockOfAnotherUserIsToldOnceWithWhatToDo) {
    // Only root may give a file to another user, which the fchown below does. Checked first, so
    // that a run without root is skipped even when DISPLAY is unset.
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root to make a second user's block";
    }
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/session.sh";
    TestApp();
    AccessibilityBus accessibility;
    ASSERT_TRUE(accessibility.Start());
    // The output block as another user's Zanto leaves it.
    const int fd = shm_open("/Zanto_shared_memory", O_RDWR | O_CREAT | O_EXCL, 0600);
    // O_EXCL makes shm_open return -1 if the name is already taken, so the test stops here instead
    // of changing the owner of a block it did not make.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, kOtherUser, kOtherUser), 0);
    ASSERT_EQ(ftruncate(fd, 200), 0);

    ProgramDir dir;
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputSharedMemory, QRect(10, 10, 60, 20))));
    const QString caption = QStringLiteral("確認");
    // Taken before Zanto starts, so that a box already open under this caption is not counted as
    // the notice.
    const std::vector<WindowId> before = platform::FindWindowsByTitle(caption.toStdString());
    ZantoRun zanto;
    ASSERT_TRUE(zanto.Start(dir, accessibility.ProgramEnvironment())) << zanto.Output().toStdString();
    const std::vector<WindowId> boxes = WaitForNewWindows(caption.toStdString(), before, 20000);
    ASSERT_EQ(boxes.size(), 1u);
    QString message;
    // `message` keeps the last text read, which the checks after this one and their failure output
    // use.
    EXPECT_TRUE(PollUntil(
        [&] {
            message = accessibility.TextsInWindow(caption).join(QLatin1Char('|'));
            return message.contains(QStringLiteral("/dev/shm/Zanto_shared_memory"));
        },
        20000))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(
        "共有メモリ「Zanto_shared_memory」は他のユーザーのもので、使えません。共有メモリ出力ができません。")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("他のユーザーに終了してもらってから"))) << message.toStdString();
    // The channel was made: it is not named.
    EXPECT_FALSE(message.contains(QStringLiteral("ZantoComm_shared_memory"))) << message.toStdString();
    ASSERT_TRUE(TypeKeys(boxes.front(), {"Return"}));
    // `before` is older than this box, so the box has to be gone before the next wait, or it could
    // count as a second notice.
    ASSERT_TRUE(PollUntil([&] { return !WindowMapped(boxes.front()); }, 10000));
    // Once.
    EXPECT_TRUE(WaitForNewWindows(caption.toStdString(), before, 2000).empty());

    ASSERT_TRUE(zanto.RequestClose());
    EXPECT_EQ(zanto.WaitForExit(30000), 0) << zanto.Output().toStdString();
    struct stat st {};
    // The descriptor still reaches the block if its name is removed; the link count would then be
    // 0 instead of 1.
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_nlink, 1u) << "still named";
    close(fd);
    // The name outlives both descriptor and process; left behind, it would make the next run's
    // O_EXCL creation fail.
    shm_unlink("/Zanto_shared_memory");
}

} // namespace
} // namespace zanto::testing
