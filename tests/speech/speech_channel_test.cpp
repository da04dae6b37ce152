/*
 * Checks the shared speech block from both sides. The fixture creates the block as Zanto's end,
 * and a forked CompanionPeer attaches to it by name and obeys text commands sent through pipes.
 * Tests append numbers or alter fields directly, ask the peer for a tick, then compare its answer
 * with the flags and pointers left in the block. Each command is answered before the test goes on,
 * so the two processes take turns and the block can be read without further locking. The block
 * must exist before a peer can attach.
 */
#include "speech/speech_channel.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace zanto::speech;

namespace {

// The process id keeps test programs running at the same time from sharing a block. The name is
// made before the fork and handed to the child, whose own id would give a different one.
std::string UniqueName() {
    return "ZantoTest_channel_" + std::to_string(getpid());
}

// Reads by byte offset instead of by member, so a field that moves in the struct makes the test
// fail. The copy through memcpy needs no alignment.
std::int32_t ReadInt(const SpeechChannel& block, std::size_t offset) {
    std::int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&block) + offset, sizeof value);
    return value;
}

// The companion in a second process. It takes one command per line and answers one line:
//   tick         the poll tick: polls when there are entries, else forgets the last number;
//                answers the numbers it read aloud, e.g. "7 9" (empty when none)
//   fail N       the next reading of N fails
//   error TEXT   reports TEXT as a playback error
//   detach       detaches
class CompanionPeer {
public:
    CompanionPeer(const std::string& name, std::uint32_t window) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        // If the fork fails, no process holds the writing end of the answer pipe once the parent
        // closes its copy, so the first read meets end of file and attached() stays false.
        pid_ = fork();
        if (pid_ == 0) {
            // The child must drop its own copy of the command pipe's writing end. With that copy
            // open, fgets would never see end of file and the destructor would wait for ever.
            close(toChild[1]);
            close(fromChild[0]);
            // _exit leaves without running the destructors and exit handlers inherited from the
            // test process, so the child does not tear down the parent's fixture. It flushes no
            // streams either, which is why Serve flushes after each answer.
            _exit(Serve(name, window, fdopen(toChild[0], "r"), fdopen(fromChild[1], "w")));
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands_ = fdopen(toChild[1], "w");
        answers_ = fdopen(fromChild[0], "r");
        // Serve's first line comes after its attempt to attach, so reading it here makes the
        // constructor wait until the attachment is settled. Any other text is the error message.
        attached_ = ReadLine() == "attached";
    }

    ~CompanionPeer() {
        // Closing the command pipe comes before waitpid because end of file is what ends the
        // child's loop. In the other order both processes would wait for each other.
        if (commands_)
            std::fclose(commands_);
        if (answers_)
            std::fclose(answers_);
        int status = 0;
        if (pid_ > 0)
            waitpid(pid_, &status, 0);
    }

    bool attached() const { return attached_; }

    // Sends one command and blocks for its one answer line. A command must not contain a newline,
    // or the child would answer twice and later answers would be out of step.
    std::string Ask(const std::string& command) {
        std::fprintf(commands_, "%s\n", command.c_str());
        std::fflush(commands_);
        return ReadLine();
    }

private:
    std::string ReadLine() {
        char line[4096] = {};
        // A child that has ended gives this text and not an empty string, because an empty line is
        // a valid answer to a tick with nothing read.
        if (!std::fgets(line, sizeof line, answers_))
            return "<no answer>";
        std::string answer(line);
        if (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        return answer;
    }

    static int Serve(const std::string& name, std::uint32_t window, FILE* in, FILE* out) {
        std::string error;
        auto channel = CompanionChannel::Attach(window, &error, name);
        std::fprintf(out, "%s\n", channel ? "attached" : error.c_str());
        std::fflush(out);
        // Lives as long as the loop, so one tick knows what an earlier one read. The value -1
        // means that no number has been read yet.
        std::int32_t lastSpoken = -1;
        std::set<std::int32_t> failing;
        char line[4096];
        while (channel && std::fgets(line, sizeof line, in)) {
            std::string command(line);
            command.pop_back();
            std::string answer = "ok";
            if (command == "tick") {
                std::ostringstream spoken;
                if (channel->HasEntries()) {
                    PollChannel(*channel, lastSpoken, [&](std::int32_t number) {
                        spoken << (spoken.tellp() > 0 ? " " : "") << number;
                        // Erasing returns 1 when the number was marked, so the reading fails once
                        // and the mark is gone. After "fail 8" the first 8 returns false and the
                        // next returns true. The number is written to the answer in both cases.
                        return failing.erase(number) == 0;
                    });
                } else {
                    lastSpoken = -1;
                }
                answer = spoken.str();
            } else if (command.rfind("fail ", 0) == 0) {
                failing.insert(std::stoi(command.substr(5)));
            } else if (command.rfind("error ", 0) == 0) {
                channel->ReportError(command.substr(6));
            } else if (command == "detach") {
                channel->Detach();
            }
            std::fprintf(out, "%s\n", answer.c_str());
            std::fflush(out);
        }
        return 0;
    }

    pid_t pid_ = -1;
    FILE* commands_ = nullptr;
    FILE* answers_ = nullptr;
    bool attached_ = false;
};

// Holds Zanto's end for one test. A peer declared in a test body is destroyed before the fixture's
// channel, so its process has ended by the time the block is released.
class SpeechChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        zanto = MonitorChannel::Create(&error, name);
        ASSERT_TRUE(zanto) << error;
    }

    // Gives the tests the live block, both to look at fields the channel does not expose and to
    // plant damaged values.
    SpeechChannel& block() { return zanto->block(); }

    void AppendMany(int count, std::int32_t first) {
        for (int i = 0; i < count; ++i)
            zanto->AppendNumber(first + i);
    }

    const std::string name = UniqueName();
    std::unique_ptr<MonitorChannel> zanto;
};

} // namespace

TEST_F(SpeechChannelTest, EntryBytesLieAtTheirOffsets) {
    zanto->BeginMonitoring();
    std::tm at{};
    at.tm_hour = 14;
    at.tm_min = 7;
    at.tm_sec = 5;
    zanto->AppendNumber(0x01020304, at);

    const auto* bytes = reinterpret_cast<const unsigned char*>(&block());
    // The number is expected in little-endian order, lowest byte first, so four different bytes
    // show up any swap.
    const unsigned char su[4] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(bytes + 4808, su, 4), 0);
    EXPECT_EQ(ReadInt(block(), 4808 + 4), kRdUnread);
    // The time is stored as minutes and seconds only; the hour 14 does not appear. The five
    // characters are padded with zeros to eight bytes, so nothing of an older entry is left
    // behind.
    EXPECT_EQ(std::memcmp(bytes + 4808 + 8, "07:05\0\0\0", 8), 0);
    EXPECT_EQ(ReadInt(block(), 4276), 1); // PntWr
    EXPECT_EQ(ReadInt(block(), 4272), 1); // WrCnt
    EXPECT_EQ(ReadInt(block(), 4268), 1); // OnMonitF
}

TEST_F(SpeechChannelTest, InventoryIsPublishedWithTheDirectory) {
    WavInventory inventory;
    inventory.wavExist[0] = 1;
    inventory.wavExist[999] = 1;
    inventory.wav1000Exist = 1;
    inventory.wavReady = 0;
    EXPECT_TRUE(zanto->PublishInventory("/home/ユーザー/voice", inventory));
    EXPECT_EQ(ReadInt(block(), 256), 1);
    // Entry 1 was not set above, so this is the inventory's default: -1 stands for absent, not 0.
    EXPECT_EQ(ReadInt(block(), 256 + 4 * 1), -1);
    EXPECT_EQ(ReadInt(block(), 256 + 4 * 999), 1);
    // The array of 1000 four-byte entries starts at 256 and ends at 256 + 4 * 1000 = 4256, so the
    // flag for number 1000 follows it directly.
    EXPECT_EQ(ReadInt(block(), 4256), 1);
    EXPECT_EQ(ReadInt(block(), 4260), -1);

    CompanionPeer peer(name, 7);
    ASSERT_TRUE(peer.attached());
    std::string error;
    auto view = CompanionChannel::Attach(7, &error, name);
    ASSERT_TRUE(view) << error;
    EXPECT_EQ(view->WavDir(), "/home/ユーザー/voice");
    EXPECT_TRUE(view->WavExists(999));
    EXPECT_FALSE(view->WavExists(1));
    // The flag behind the array is 1 here, so a lookup that did not check its range would answer
    // true for 1000.
    EXPECT_FALSE(view->WavExists(1000));
    EXPECT_FALSE(view->WavExists(-1));

    // A directory the field cannot hold is not stored cut short.
    EXPECT_FALSE(zanto->PublishInventory(std::string(300, 'd'), inventory));
    // The refused path also clears the one published before, so a reader gets no directory instead
    // of an outdated one.
    EXPECT_EQ(view->WavDir(), "");
}

TEST_F(SpeechChannelTest, AttachAnnouncesTheCompanionAndDetachWithdrawsIt) {
    // Leftovers of an earlier companion. Attaching must reset both the count and the text.
    block().ErrCnt = 3;
    std::strcpy(block().ErrMsg, "old");
    CompanionPeer peer(name, 0x04a00007);
    ASSERT_TRUE(peer.attached());
    EXPECT_EQ(zanto->CallWnd(), 0x04a00007u);
    EXPECT_EQ(block().StbyF, 1);
    EXPECT_EQ(zanto->ErrCnt(), 0);
    EXPECT_EQ(zanto->ErrMsg(), "");

    EXPECT_EQ(peer.Ask("detach"), "ok");
    EXPECT_EQ(zanto->CallWnd(), 0u);
    EXPECT_EQ(block().StbyF, 0);
}

TEST_F(SpeechChannelTest, EndMonitoringHandsBackTheAttachedWindowOnce) {
    CompanionPeer peer(name, 42);
    ASSERT_TRUE(peer.attached());
    zanto->BeginMonitoring();
    EXPECT_EQ(zanto->EndMonitoring(), 42u);
    EXPECT_EQ(block().OnMonitF, 0);
    EXPECT_EQ(zanto->CallWnd(), 0u);
    EXPECT_EQ(zanto->EndMonitoring(), 0u);
}

// Attaching opens an existing block and does not create one, so a name nobody has created must
// fail with a message.
TEST(SpeechChannel, CompanionCannotAttachWithoutZanto) {
    std::string error;
    EXPECT_FALSE(CompanionChannel::Attach(1, &error, UniqueName() + "_absent"));
    EXPECT_FALSE(error.empty());
}

TEST_F(SpeechChannelTest, OnlyTheNewestEntryIsReadAndRepeatsArePassed) {
    CompanionPeer peer(name, 1);
    ASSERT_TRUE(peer.attached());
    EXPECT_EQ(peer.Ask("tick"), ""); // fresh block: not monitoring

    zanto->BeginMonitoring();
    EXPECT_EQ(peer.Ask("tick"), ""); // nothing written yet
    zanto->AppendNumber(5);
    zanto->AppendNumber(6);
    zanto->AppendNumber(7);
    EXPECT_EQ(peer.Ask("tick"), "7");
    // Skipped entries keep their unread flag. Only the entry just before the write pointer is
    // read, and the read pointer then jumps to the write pointer, from 0 to 3.
    EXPECT_EQ(block().Ring[0].RdF, kRdUnread);
    EXPECT_EQ(block().Ring[1].RdF, kRdUnread);
    EXPECT_EQ(block().Ring[2].RdF, kRdCompleted);
    EXPECT_EQ(block().PntRd, 3);
    EXPECT_EQ(peer.Ask("tick"), ""); // nothing new

    // The same number as the last one read is marked as passed and not spoken, yet the read
    // pointer still moves on.
    zanto->AppendNumber(7);
    EXPECT_EQ(peer.Ask("tick"), "");
    EXPECT_EQ(block().Ring[3].RdF, kRdPassed);
    EXPECT_EQ(block().PntRd, 4);

    // A new run reads the same number again.
    zanto->EndMonitoring();
    // This tick between the two runs matters: it is where the peer goes back to -1. Otherwise the
    // 7 of the new run would be passed like the one in slot 3.
    EXPECT_EQ(peer.Ask("tick"), "");
    zanto->BeginMonitoring();
    zanto->AppendNumber(7);
    EXPECT_EQ(peer.Ask("tick"), "7");
    EXPECT_EQ(block().Ring[0].RdF, kRdCompleted);
}

TEST_F(SpeechChannelTest, AFailedReadingStaysStartedAndIsTriedAgain) {
    CompanionPeer peer(name, 1);
    ASSERT_TRUE(peer.attached());
    zanto->BeginMonitoring();
    zanto->AppendNumber(3);
    EXPECT_EQ(peer.Ask("tick"), "3");
    zanto->AppendNumber(8);
    EXPECT_EQ(peer.Ask("fail 8"), "ok");
    EXPECT_EQ(peer.Ask("tick"), "8");
    // The read pointer has moved past the failed entry, so that entry is not taken up again. The
    // next 8 is spoken because a failed reading does not become the last number.
    EXPECT_EQ(block().Ring[1].RdF, kRdStarted);
    EXPECT_EQ(block().PntRd, 2);
    zanto->AppendNumber(8);
    EXPECT_EQ(peer.Ask("tick"), "8");
    EXPECT_EQ(block().Ring[2].RdF, kRdCompleted);
}

TEST_F(SpeechChannelTest, RingWrapsAndAFullRoundLooksLikeNothingNew) {
    CompanionPeer peer(name, 1);
    ASSERT_TRUE(peer.attached());
    zanto->BeginMonitoring();
    // Fills slots 0 to 1022 and leaves the write pointer at 1023, the last slot.
    AppendMany(1023, 1);
    EXPECT_EQ(peer.Ask("tick"), "1023");
    zanto->AppendNumber(5000); // slot 1023; PntWr wraps to 0
    EXPECT_EQ(block().PntWr, 0);
    EXPECT_EQ(peer.Ask("tick"), "5000");
    EXPECT_EQ(block().Ring[1023].RdF, kRdCompleted);
    zanto->AppendNumber(6000);
    EXPECT_EQ(peer.Ask("tick"), "6000");
    EXPECT_EQ(block().Ring[0].RdF, kRdCompleted);

    // Both pointers stand at 1. Another 1024 entries fill slots 1 to 1023 and then 0, which brings
    // the write pointer back to 1, and equal pointers mean nothing new. One more entry makes them
    // differ again.
    AppendMany(1024, 10);
    EXPECT_EQ(peer.Ask("tick"), "");
    zanto->AppendNumber(9);
    EXPECT_EQ(peer.Ask("tick"), "9");
    EXPECT_EQ(block().WrCnt, 1023 + 1 + 1 + 1024 + 1);
}

TEST_F(SpeechChannelTest, DamagedPointersAndNumbersAreNotFollowed) {
    CompanionPeer peer(name, 1);
    ASSERT_TRUE(peer.attached());
    zanto->BeginMonitoring();
    zanto->AppendNumber(4);
    // The slots run from 0 to 1023, so 1024 is the first value out of range; the others are
    // negative or extreme. The read pointer must stay at 0 for each of them.
    for (std::int32_t garbage : {1024, -1, 0x7fffffff, static_cast<std::int32_t>(0x80000000)}) {
        block().PntWr = garbage;
        EXPECT_EQ(peer.Ask("tick"), "") << garbage;
        EXPECT_EQ(block().PntRd, 0) << garbage;
    }
    // A valid pointer to a bad number: slot 1 is marked as started and the read pointer moves on,
    // but the speaking callback is not called.
    block().PntWr = 2;
    block().Ring[1].Su = -12;
    EXPECT_EQ(peer.Ask("tick"), "");
    EXPECT_EQ(block().Ring[1].RdF, kRdStarted);
    EXPECT_EQ(block().PntRd, 2);

    // Zanto itself recovers from a damaged write pointer.
    block().PntWr = -5;
    // An invalid write pointer is taken as 0, so the entry lands in slot 0 and the pointer becomes
    // 1.
    zanto->AppendNumber(6);
    EXPECT_EQ(block().Ring[0].Su, 6);
    EXPECT_EQ(block().PntWr, 1);
}

TEST_F(SpeechChannelTest, ErrorReportsCountAndKeepTheLastText) {
    CompanionPeer peer(name, 1);
    ASSERT_TRUE(peer.attached());
    EXPECT_EQ(peer.Ask("error OpenWaveDF() ファイルがありません"), "ok");
    EXPECT_EQ(zanto->ErrCnt(), 1);
    EXPECT_EQ(zanto->ErrMsg(), "OpenWaveDF() ファイルがありません");

    // Cut to the field without splitting a double-byte character; the field stays terminated.
    EXPECT_EQ(peer.Ask("error x" + std::string(300, 'a') + std::string(100, 'b') + "あいう"), "ok");
    // 'x' + 400 letters + 3 kana of 2 bytes = 407 bytes: fits whole.
    EXPECT_EQ(zanto->ErrMsg().size(), 401u + 9u);
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "あ";
    EXPECT_EQ(peer.Ask("error x" + longText), "ok");
    EXPECT_EQ(zanto->ErrCnt(), 3);
    // One byte for the x and 255 characters of 2 bytes give 511. The next character would need
    // bytes 512 and 513, so it is left out whole.
    EXPECT_EQ(std::strlen(block().ErrMsg), 511u);
    EXPECT_EQ(zanto->ErrMsg(), "x" + longText.substr(0, 255 * 3));

    // Characters CP932 cannot hold become '?'.
    EXPECT_EQ(peer.Ask("error Ünïcode 😀 ok"), "ok");
    // The emoji takes four bytes in UTF-8 but gives a single '?', so the replacement goes by
    // character and not by byte.
    EXPECT_EQ(zanto->ErrMsg(), "?n?code ? ok");
}
