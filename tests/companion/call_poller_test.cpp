// The companion's poll tick over a real channel block, with the reading replaced by a
// recorder so that the timing of a close request can be chosen, and a clock of the test's
// own where the moment of a reading matters.
#include "companion/call_poller.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace zanto::companion;
using namespace zanto::speech;

namespace {

using zanto::testing::RunFor;

// Timers and event processing need an application object, so each test calls this before it makes
// a poller.
QCoreApplication& App() {
    return zanto::testing::TestCoreApp("call_poller_test");
}

// The poll is due only when the test moves this clock past it.
class FakePollTimer final : public PollTimer {
public:
    // A second Start replaces the deadline, counted from the current time; it does not add another
    // one.
    void Start(int ms) override { dueAt = now + ms; }
    void Stop() override { dueAt.reset(); }

    // The deadline is cleared before Fire() because the poll may call Start() from inside it, and
    // clearing afterwards would wipe the new deadline. One call fires at most once, even when it
    // spans several intervals.
    void Advance(int ms) {
        now += ms;
        if (dueAt && *dueAt <= now) {
            dueAt.reset();
            Fire();
        }
    }

    int now = 0;
    // Empty while no poll is armed.
    std::optional<int> dueAt;
};

// Members are destroyed in reverse order, so the companion side goes before the monitor that
// created the block. Tests declare this before the poller, which holds a raw pointer to the
// companion.
struct Channels {
    std::unique_ptr<MonitorChannel> monitor;
    std::unique_ptr<CompanionChannel> companion;
};

// The monitor has to create the block before the companion can attach. 0x1234 is a made-up window
// id that a test looks for in CallWnd.
Channels MakeChannels() {
    Channels channels;
    std::string error;
    channels.monitor = MonitorChannel::Create(&error);
    EXPECT_TRUE(channels.monitor) << error;
    channels.companion = CompanionChannel::Attach(0x1234, &error);
    EXPECT_TRUE(channels.companion) << error;
    return channels;
}

} // namespace

TEST(CallPoller, StandaloneNeverPolls) {
    App();
    Channels channels = MakeChannels();
    channels.monitor->BeginMonitoring();
    channels.monitor->AppendNumber(5);
    int spoken = 0;
    // The reader counts its calls and reports success each time, since the count is above zero
    // after the increment.
    CallPoller poller(channels.companion.get(), CallMode::Standalone, [&](std::int32_t) { return ++spoken > 0; });
    poller.Start();
    RunFor(500);
    // A wake must not get round the mode either: the number stays unread.
    poller.Wake();
    EXPECT_EQ(poller.tickCount(), 0);
    EXPECT_EQ(spoken, 0);
    EXPECT_EQ(channels.monitor->block().Ring[0].RdF, kRdUnread);
}

TEST(CallPoller, ReadsNewestNumberAndForgetsItWhileNotMonitoring) {
    App();
    Channels channels = MakeChannels();
    std::vector<std::int32_t> spoken;
    CallPoller poller(channels.companion.get(), CallMode::Hidden, [&](std::int32_t n) {
        spoken.push_back(n);
        return true;
    });
    poller.Start();
    channels.monitor->BeginMonitoring();
    channels.monitor->AppendNumber(12);
    // Both numbers arrive before a poll can run, as no events are processed in between. The older
    // one, 12, is skipped.
    channels.monitor->AppendNumber(34);
    RunFor(450);
    EXPECT_EQ(spoken, std::vector<std::int32_t>{34});
    EXPECT_EQ(poller.lastSpoken(), 34);
    // At least one more tick came after the reading and did not speak 34 again.
    EXPECT_GE(poller.tickCount(), 2);

    channels.monitor->EndMonitoring();
    RunFor(300);
    // -1 stands for no number spoken. Without this reset the 34 of the next run would count as a
    // repeat and stay silent.
    EXPECT_EQ(poller.lastSpoken(), -1);
    // A new run reads its first number even when it equals the last one spoken.
    channels.monitor->BeginMonitoring();
    channels.monitor->AppendNumber(34);
    RunFor(300);
    EXPECT_EQ(spoken, (std::vector<std::int32_t>{34, 34}));
}

TEST(CallPoller, CloseDuringReadingFinishesTheNumberThenStops) {
    App();
    Channels channels = MakeChannels();
    SpeechChannel& block = channels.monitor->block();
    CallPoller* pollerPtr = nullptr;
    int completions = 0;
    bool detachedWhileReading = false;
    bool readingFinished = false;
    // The reader runs a nested event loop, as a real reading takes time. The close request arrives
    // after about 50 ms, while the poller is still inside this call, and the reading goes on to
    // 300 ms. The poller is reached through a pointer because this lambda is written before the
    // poller exists.
    CallPoller poller(channels.companion.get(), CallMode::Hidden, [&](std::int32_t) {
        QTimer::singleShot(50, [&] { pollerPtr->RequestClose(); });
        RunFor(300);
        // The block must be released during the reading, but closeComplete must wait until the
        // reader has returned.
        detachedWhileReading = block.CallWnd == 0 && block.StbyF == 0 && completions == 0;
        readingFinished = true;
        return true;
    });
    pollerPtr = &poller;
    QObject::connect(&poller, &CallPoller::closeComplete, [&] {
        EXPECT_TRUE(readingFinished);
        ++completions;
    });
    ASSERT_EQ(block.CallWnd, 0x1234u);
    poller.Start();
    channels.monitor->BeginMonitoring();
    channels.monitor->AppendNumber(7);
    RunFor(500);
    EXPECT_TRUE(detachedWhileReading);
    EXPECT_EQ(completions, 1);
    // Asked to close, it writes nothing more into a block that a new run may already use.
    EXPECT_EQ(block.Ring[0].RdF, kRdStarted);
    EXPECT_EQ(block.PntRd, 0);
    const int ticks = poller.tickCount();
    // Long enough for further polls, had the timer been left running.
    RunFor(500);
    EXPECT_EQ(poller.tickCount(), ticks);
    EXPECT_FALSE(poller.pollArmed());
}

TEST(CallPoller, CloseWhileIdleCompletesAtOnce) {
    App();
    Channels channels = MakeChannels();
    CallPoller poller(channels.companion.get(), CallMode::Visible, [](std::int32_t) { return true; });
    int completions = 0;
    QObject::connect(&poller, &CallPoller::closeComplete, [&] { ++completions; });
    poller.Start();
    // No reading is under way, so closeComplete comes from within this call and no event loop is
    // needed. The wake after it must neither read nor complete a second time.
    poller.RequestClose();
    poller.Wake();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(channels.monitor->block().StbyF, 0);
    RunFor(400);
    EXPECT_EQ(poller.tickCount(), 0);
}

TEST(CallPoller, AHiddenCompanionWhoseOwnerIsGoneClosesItself) {
    App();
    Channels channels = MakeChannels();
    for (CallMode mode : {CallMode::Hidden, CallMode::Visible}) {
        bool ownerGone = false;
        CallPoller poller(channels.companion.get(), mode, [](std::int32_t) { return true; });
        // The poller gets a function, not a value, so the test can make the owner disappear while
        // the poller runs.
        poller.SetOwnerGone([&] { return ownerGone; });
        int completions = 0;
        QObject::connect(&poller, &CallPoller::closeComplete, [&] { ++completions; });
        poller.Start();
        // With the owner present, polling alone must not close either kind of companion.
        RunFor(300);
        EXPECT_EQ(completions, 0);
        ownerGone = true;
        RunFor(300);
        // A shown status window stays for whoever looks at it.
        EXPECT_EQ(completions, mode == CallMode::Hidden ? 1 : 0);
        EXPECT_EQ(poller.closing(), mode == CallMode::Hidden);
    }
}

TEST(CallPoller, AWakeReadsTheAppendedNumberAtOnceAndThePollStays) {
    App();
    Channels channels = MakeChannels();
    auto timer = std::make_unique<FakePollTimer>();
    // Taken before the timer is moved into the poller. Moving the unique_ptr leaves the timer
    // object where it is, so the reference stays good while the poller keeps it.
    FakePollTimer& clock = *timer;
    std::vector<std::int32_t> spoken;
    CallPoller poller(
        channels.companion.get(), CallMode::Hidden,
        [&](std::int32_t n) {
            spoken.push_back(n);
            return true;
        },
        std::move(timer));
    poller.Start();
    channels.monitor->BeginMonitoring();
    // This poll finds nothing to read. It brings the tick count to 1 and arms the next poll.
    clock.Advance(kPollIntervalMs);
    ASSERT_EQ(poller.tickCount(), 1);

    clock.Advance(50);
    channels.monitor->AppendNumber(5);
    clock.Advance(50);
    EXPECT_TRUE(spoken.empty()) << "the next poll is not due yet";
    poller.Wake();
    EXPECT_EQ(spoken, std::vector<std::int32_t>{5});
    // A reading started by a wake is not counted as a tick.
    EXPECT_EQ(poller.tickCount(), 1);
    EXPECT_EQ(channels.monitor->block().PntRd, channels.monitor->block().PntWr);
    ASSERT_TRUE(clock.dueAt);
    // The wake starts the interval afresh. It came 100 ms after the first poll, so the next is due
    // at 2 * kPollIntervalMs + 100, not at 2 * kPollIntervalMs.
    EXPECT_EQ(*clock.dueAt, clock.now + kPollIntervalMs);

    // A wake that never came: the poll reads the number all the same.
    channels.monitor->AppendNumber(6);
    // Lands exactly on the deadline, which counts as due.
    clock.Advance(kPollIntervalMs);
    EXPECT_EQ(spoken, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(poller.tickCount(), 2);
}

TEST(CallPoller, AWakeDuringAReadingReadsTheNewNumberRightAfterIt) {
    App();
    Channels channels = MakeChannels();
    auto timer = std::make_unique<FakePollTimer>();
    FakePollTimer& clock = *timer;
    CallPoller* pollerPtr = nullptr;
    std::vector<std::int32_t> spoken;
    CallPoller poller(
        channels.companion.get(), CallMode::Hidden,
        [&](std::int32_t n) {
            spoken.push_back(n);
            // The new number and its wake arrive while 45 is still being read. The wake must be
            // remembered until the reader returns, or 67 would wait for the next poll.
            if (n == 45) {
                channels.monitor->AppendNumber(67);
                pollerPtr->Wake();
            }
            return true;
        },
        std::move(timer));
    pollerPtr = &poller;
    poller.Start();
    channels.monitor->BeginMonitoring();
    channels.monitor->AppendNumber(45);
    poller.Wake();
    EXPECT_EQ(spoken, (std::vector<std::int32_t>{45, 67}));
    EXPECT_EQ(poller.tickCount(), 0);
    EXPECT_TRUE(poller.pollArmed());
    // The clock never moved and no tick was counted, so both numbers were read on wakes alone.
    EXPECT_EQ(clock.now, 0);
}
