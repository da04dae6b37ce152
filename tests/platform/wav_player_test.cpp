// The player's end events on this system's sound output: one for every playback, from the
// event loop only.
#include "platform/wav_player.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"
#include "tone_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zanto;
using zanto::testing::RunFor;
using zanto::testing::WriteTone;

namespace {

// Gives each test a temporary directory for its tone files. Without a sound server SetUp returns
// at the skip, before the application object is asked for.
class PlayerEnds : public ::testing::Test {
protected:
    void SetUp() override {
        // Under Wine the session's variables reach Windows programs too.
        if (!std::getenv("PULSE_SERVER"))
            GTEST_SKIP() << "needs the PulseAudio server of scripts/session.sh";
        zanto::testing::TestCoreApp("wav_player_test");
        ASSERT_TRUE(dir.isValid());
    }

    std::string File(const char* name) const { return QDir::toNativeSeparators(dir.filePath(name)).toStdString(); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PlayerEnds, ClosingWhilePlayingAbortsAndReplayingSupersedes) {
    // Two seconds of silence outlast both 100 ms waits below, so neither playback should reach its
    // own end and report that instead.
    WriteTone(dir.filePath("long.wav"), 0, 2.0);
    auto player = platform::CreateWavPlayer();
    std::vector<std::pair<platform::PlaybackEnd, int>> ends;
    player->SetEndHandler([&](platform::PlaybackEnd end, int id) { ends.emplace_back(end, id); });
    std::string error;
    ASSERT_TRUE(player->Open(File("long.wav"), &error)) << error;
    // Read while the file is open, to compare with the id that the end event carries after
    // Close().
    const int id = player->DeviceId();
    ASSERT_TRUE(player->Play(&error)) << error;
    // Playing again ends the first playback as superseded, but its event waits until RunFor() runs
    // the loop.
    ASSERT_TRUE(player->Play(&error)) << error;
    EXPECT_TRUE(ends.empty()) << "end events arrive from the event loop, not from inside a call";
    RunFor(100);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(player->Close(&error));
    RunFor(100);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].first, platform::PlaybackEnd::Superseded);
    EXPECT_EQ(ends[1].first, platform::PlaybackEnd::Aborted);
    EXPECT_EQ(ends[1].second, id);
    // Close() leaves nothing open to play.
    EXPECT_FALSE(player->Play(&error));
}
