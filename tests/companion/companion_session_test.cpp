// The companion session on a core application, without its window: a number that the
// monitoring side appends to a real channel block is read aloud with the player passed in,
// and the close request ends the session.
#include "companion/companion_session.h"
#include "speech/voice_files.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"
#include "tests/support/scripted_player.h"
#include "tests/support/voice_set.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zanto::companion {
namespace {

TEST(CompanionSession, AnAppendedNumberIsReadWithTheSessionsPlayerUntilTheClose) {
    zanto::testing::TestCoreApp("companion_session_test");
    QTemporaryDir voice;
    ASSERT_TRUE(zanto::testing::TouchVoiceSet(voice.path()));
    const std::string name = "ZantoCompanionSessionChannel" + std::to_string(getpid());
    std::string error;
    auto monitor = speech::MonitorChannel::Create(&error, name);
    ASSERT_TRUE(monitor) << error;
    ASSERT_EQ(speech::ScanWavDir(voice.path().toStdString(), monitor.get()).wavReady, 1);

    speech::testing::ScriptedPlayer* player = nullptr;
    CompanionSession session(
        CallMode::Hidden,
        [&player] {
            auto made = std::make_unique<speech::testing::ScriptedPlayer>();
            player = made.get();
            return made;
        },
        name);
    int finished = 0;
    QObject::connect(&session, &CompanionSession::finished, [&finished] { ++finished; });
    session.Start(0x1234);
    ASSERT_NE(session.channel(), nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(monitor->CallWnd(), 0x1234u);

    monitor->BeginMonitoring();
    monitor->AppendNumber(45);
    EXPECT_TRUE(zanto::testing::WaitUntil([&session] { return session.poller().lastSpoken() == 45; }, 5000));
    EXPECT_THAT(player->calls, ::testing::IsSupersetOf({"open 045.wav", "play 045.wav"}));

    session.poller().RequestClose();
    EXPECT_TRUE(zanto::testing::WaitUntil([&finished] { return finished == 1; }, 5000));
    EXPECT_EQ(monitor->CallWnd(), 0u);
}

} // namespace
} // namespace zanto::companion
