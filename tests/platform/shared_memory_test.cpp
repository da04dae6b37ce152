// The blocks between two processes of the user, and within one.
#include "platform/executable_dir.h"
#include "platform/shared_memory.h"
#include "shared_memory_test_names.h"
#include "tests/support/core_app.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>

using namespace zanto::platform;
using zanto::testing::UniqueName;

namespace {

// Checks the life of a shared block from creation through views to removal, inside this process
// and against the peer program run through QProcess. Create makes and owns the named block, Open
// gives a further view of it, and StillNamed tells whether a view's block is still the one behind
// the name. UniqueName gives the same name throughout a process, so the tests share one name and
// each depends on the blocks before it having been released. Holder plays the other creator, which
// can end in order or be killed.
QString Peer() {
    zanto::testing::TestCoreApp("shared_memory_test");
    return QString::fromStdString(ExecutableDir() + "/shared_memory_peer");
}

// The peer holding a block of its own until Release() or Kill().
class Holder {
public:
    // The peer says "ready" after creating and filling its block, so ready() means the block
    // exists and holds 0x5a throughout. If the peer cannot create it, it exits without that line
    // and ready() stays false.
    Holder(const std::string& name, int size) {
        process_.start(Peer(), {"hold", QString::fromStdString(name), QString::number(size)});
        ready_ = process_.waitForReadyRead(30000) && process_.readLine().trimmed() == "ready";
    }
    ~Holder() { Kill(); }
    bool ready() const { return ready_; }
    // The line ends the peer's wait, and it returns from main with its block destroyed in the
    // normal way. The exit code is 0 then.
    int Release() {
        process_.write("\n");
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
        return process_.exitCode();
    }
    // Ends it as a crash would, without releasing anything.
    void Kill() {
        // The destructor comes here after Release() or an earlier Kill() too; a process that has
        // already ended is left alone.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }

private:
    QProcess process_;
    bool ready_ = false;
};

} // namespace

TEST(SharedMemory, AnotherProcessSeesWhatTheCreatorWroteAndWritesBack) {
    std::string error;
    auto block = SharedMemory::Create(UniqueName(), 200, &error);
    ASSERT_TRUE(block) << error;
    std::strcpy(static_cast<char*>(block->data()), "123");

    QProcess peer;
    // The peer exits with 0 only if it found "123", and then leaves "456" in its place. Its
    // comparison stops at the terminator, so the rest of the 200 bytes does not matter.
    peer.start(Peer(), {"open", QString::fromStdString(UniqueName()), "200", "123", "456"});
    ASSERT_TRUE(peer.waitForFinished(30000)) << peer.errorString().toStdString();
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    EXPECT_STREQ(static_cast<char*>(block->data()), "456");
}

TEST(SharedMemory, AnotherProcessesBlockIsRefusedToASecondCreatorUntilItsOwnerEnds) {
    Holder holder(UniqueName(), 64);
    ASSERT_TRUE(holder.ready());
    std::string error;
    EXPECT_FALSE(SharedMemory::Create(UniqueName(), 64, &error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;

    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    ASSERT_TRUE(view) << error;
    // The last of the 64 bytes still has the holder's fill, so the refused Create has not zeroed
    // the block.
    EXPECT_EQ(static_cast<const unsigned char*>(view->data())[63], 0x5a);
    EXPECT_TRUE(view->StillNamed());
    // The view stays open across the release, to show that it notices the name going while its own
    // mapping lives on.
    ASSERT_EQ(holder.Release(), 0);
    EXPECT_FALSE(view->StillNamed()) << "its creator removed it";
    // Let go before the next Open, since a remaining view can keep the block itself alive.
    view.reset();
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 64, &error)) << "gone with its creator and views";

    auto ours = SharedMemory::Create(UniqueName(), 64, &error);
    EXPECT_TRUE(ours) << error;
}

// A creator that dies leaves its block to the views that hold it, with its old contents.
TEST(SharedMemory, CreateTakesOverAndZeroesTheBlockOfACreatorThatDied) {
    Holder holder(UniqueName(), 64);
    ASSERT_TRUE(holder.ready());
    std::string error;
    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    ASSERT_TRUE(view) << error;
    // The view is still open here, so the block outlives its creator with 0x5a in it and Create
    // meets an existing block, not a free name.
    holder.Kill();

    auto again = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(again) << error;
    const auto* bytes = static_cast<const unsigned char*>(again->data());
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    std::strcpy(static_cast<char*>(again->data()), "new");
    // Reading "new" through a second view shows that the name leads to the block the new creator
    // writes to.
    auto fresh = SharedMemory::Open(UniqueName(), 64, &error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_STREQ(static_cast<const char*>(fresh->data()), "new");
}

TEST(SharedMemory, ASecondCreatorIsRefusedWhileTheOwnerLives) {
    std::string error;
    auto owner = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(owner) << error;
    // A fill other than zero, so that a second Create that cleared the block before refusing would
    // show in the last byte.
    std::memset(owner->data(), 0x5a, 64);

    EXPECT_FALSE(SharedMemory::Create(UniqueName(), 64, &error));
    EXPECT_NE(error.find("in use"), std::string::npos);
    EXPECT_EQ(static_cast<const unsigned char*>(owner->data())[63], 0x5a);
    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    EXPECT_TRUE(view) << error;
}

// Windows measures a block in whole pages: the expected size lies pages beyond the block's.
TEST(SharedMemory, OpenRefusesABlockSmallerThanExpected) {
    std::string error;
    auto small = SharedMemory::Create(UniqueName(), 16, &error);
    ASSERT_TRUE(small) << error;
    // With pages of 4096 bytes, 16 bytes take up one page and 100000 need 25. A request for 64
    // bytes would still fit the one page and could not be told apart there.
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 100000, &error));
    EXPECT_NE(error.find("smaller than expected"), std::string::npos) << error;
}

TEST(SharedMemory, AViewKnowsWhenItsBlockIsNoLongerTheNamedOne) {
    std::string error;
    auto owner = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(owner) << error;
    auto view = SharedMemory::Open(UniqueName(), 64, &error);
    ASSERT_TRUE(view) << error;
    EXPECT_TRUE(view->StillNamed());
    EXPECT_TRUE(owner->StillNamed());

    // Ends the creator while the view is still mapped.
    owner.reset();
    EXPECT_FALSE(view->StillNamed()) << "unlinked";
    auto successor = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(successor) << error;
    // The name exists again at this point, so asking whether it exists would not be enough: the
    // view has to tell its own block from the successor.
    EXPECT_FALSE(view->StillNamed()) << "a new block under the same name is another block";
    EXPECT_TRUE(successor->StillNamed());
}
