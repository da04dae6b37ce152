// The player on a machine where no sound server answers.
#include "platform/wav_player.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(WavPlayerWithoutServer, OpeningSaysThereIsNoSoundServer) {
    // Before Qt looks for audio devices: point the client at a server that does not exist.
    setenv("PULSE_SERVER", "unix:/nonexistent/zanto-pulse", 1);
    char pattern[] = "/tmp/zanto-noserver-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string file = dir + "/001.WAV";
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 -b 16 '" + file + "' synth 0.2 sine 440").c_str()), 0);

    int argc = 1;
    char name[] = "wav_player_no_server_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    auto player = zanto::platform::CreateWavPlayer();
    std::string error;
    EXPECT_FALSE(player->Open(file, &error));
    EXPECT_NE(error.find("サウンドサーバ"), std::string::npos) << error;
    EXPECT_FALSE(player->Play(&error));
    std::system(("rm -rf '" + dir + "'").c_str());
}
